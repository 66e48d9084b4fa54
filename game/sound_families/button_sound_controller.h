// Button clicks and the play chime: knopki/NAME. Follows the sound channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(ButtonSounds, Knopki_menu, Play)

class ButtonSoundController : public SoundController<ButtonSounds> {
 public:
  static float Play(ButtonSounds key);
};

template <>
struct SoundFamily<ButtonSounds> {
  static void SetUp();
};

}  // namespace game
