// Animal sounds, shared by every language: AnimalSound/NAME. Follows the voice channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

enum class AnimalSound : int { Drakon, Kit, Korova, Kot, Lev, Osminog, Ovechka, Pingvin, Popygai, Slon, Sobaka, Sova };

class AnimalSoundController : public SoundController<AnimalSound> {
 public:
  static float Play(AnimalSound key);
};

template <>
struct SoundFamily<AnimalSound> {
  static void SetUp();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AnimalSound> {
  static constexpr std::string_view names[] = {"Drakon", "Kit", "Korova", "Kot", "Lev", "Osminog", "Ovechka", "Pingvin", "Popygai", "Slon", "Sobaka", "Sova"};
};
