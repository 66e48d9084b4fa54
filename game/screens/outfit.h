// What a dressed character (the girls of the colour and music panels)
// wears: the attachments of its slots "boot1", "boot2", "head_bow" and "dress".
#pragma once

#include <string>

namespace engine {
class SkeletalAnimation;
}

namespace game {

struct Outfit {
  std::string boots;
  std::string bow;
  std::string dress;
};

inline const Outfit kRedOutfit{"red/tyfel", "red/bantik", "red/platie"};
inline const Outfit kPinkOutfit{"pink/tyfel", "pink/bantik", "pink/plate"};

/// Sets the slots "boot1", "boot2", "head_bow" and "dress", in this order.
void Dress(engine::SkeletalAnimation& character, const Outfit& outfit);

}  // namespace game
