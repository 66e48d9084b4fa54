// A packed archive of clips that a sound family may be given instead of the
// packaged resources. No family selects one, and a family in that state
// finds no clips; the type exists so the family's state stays complete.
#pragma once

#include <string>

namespace game {

struct AssetBundle {
  std::string name;
};

}  // namespace game
