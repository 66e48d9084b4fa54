// Spoken voice lines in the player's language: the family's own recording
// of the line (game/sound_families/voice_recordings.h), else the built
// Voices/LANG/NN, NN being the key's value plus 1 in two digits. Follows
// the voice channel.
#pragma once

#include <vector>

#include "game/base/sound_controller.h"

namespace game {

// In the order of the rows of content/voices.tsv, which the build checks.
ENGINE_NAMED_ENUM(Voices, Purple, DarkBlue, Brown, Blue, Red, Yellow, Orange, Pink, Green, One, Two, Three, Four, Five,
                  Six, Seven, Eight, Nine, Zero, Drum, ElectricGuitar, Keytar, Dishes, Violin, Contrabass, Saxophone,
                  Tambourine, Rainbow, HowFun, LetsPlaySomeMore, Cow, Sheep, Dog, Cat, Octopus, Elephant, Penguin, Lion,
                  Whale, Owl, Parrot, Dragon, Trumpet)

class VoicesController : public SoundController<Voices> {
 public:
  static float Play(Voices key);
  /// Plays one of the keys at random.
  static float PlaySomeOf(const std::vector<Voices>& keys);
  /// A recording kept or erased plays from the next press on.
  using SoundController::ForgetClips;
};

template <>
struct SoundFamily<Voices> {
  static void SetUp();
};

}  // namespace game
