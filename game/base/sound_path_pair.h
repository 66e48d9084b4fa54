// A sound key together with the path of its clip below the family's prefix
// and language folder.
#pragma once

#include <string>

namespace game {

template <class T>
struct SoundPathPair {
  T Sound;
  std::string Path;
};

}  // namespace game
