// Spoken voice lines in the player's language: Voices/LANG/NN, NN being the
// key's value plus 1 in two digits. Follows the voice channel.
#pragma once

#include <vector>

#include "game/base/sound_controller.h"

namespace game {

enum class Voices : int {
  Purple, DarkBlue, Brown, Blue, Red, Yellow, Orange, Pink, Green,
  One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Zero,
  Drum, ElectricGuitar, Keytar, Dishes, Violin, Contrabass, Saxophone, Tambourine,
  Rainbow, HowFun, LetsPlaySomeMore,
  Cow, Sheep, Dog, Cat, Octopus, Elephant, Penguin, Lion, Whale, Owl, Parrot, Dragon,
  Trumpet,
};

class VoicesController : public SoundController<Voices> {
 public:
  static float Play(Voices key);
  /// Plays one of the keys at random.
  static float PlaySomeOf(const std::vector<Voices>& keys);
};

template <>
struct SoundFamily<Voices> {
  static void SetUp();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::Voices> {
  static constexpr std::string_view names[] = {
      "Purple", "DarkBlue", "Brown", "Blue", "Red", "Yellow", "Orange", "Pink", "Green",
      "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Zero",
      "Drum", "ElectricGuitar", "Keytar", "Dishes", "Violin", "Contrabass", "Saxophone", "Tambourine",
      "Rainbow", "HowFun", "LetsPlaySomeMore",
      "Cow", "Sheep", "Dog", "Cat", "Octopus", "Elephant", "Penguin", "Lion", "Whale", "Owl", "Parrot", "Dragon",
      "Trumpet"};
};
