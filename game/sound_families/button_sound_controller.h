// Button clicks and the play chime: knopki/NAME. Follows the sound channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(ButtonSounds, Knopki_menu, Play)

class ButtonSoundController : public SoundController<ButtonSounds> {
 public:
  /// Plays the key's clip and returns its length; a clip that is missing
  /// or damaged plays nothing and gives 0, without failing the caller.
  static float Play(ButtonSounds key);
};

template <>
struct SoundFamily<ButtonSounds> {
  static void SetUp();
};

}  // namespace game
