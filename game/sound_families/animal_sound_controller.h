// Animal sounds, shared by every language: AnimalSound/NAME. Follows the voice channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(AnimalSound, Drakon, Kit, Korova, Kot, Lev, Osminog, Ovechka, Pingvin, Popygai, Slon, Sobaka, Sova)

class AnimalSoundController : public SoundController<AnimalSound> {
 public:
  static float Play(AnimalSound key);
};

template <>
struct SoundFamily<AnimalSound> {
  static void SetUp();
};

}  // namespace game
