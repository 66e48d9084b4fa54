// Button clicks and the play chime: knopki/NAME. Follows the sound channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

enum class ButtonSounds : int { Knopki_menu, Play };

class ButtonSoundController : public SoundController<ButtonSounds> {
 public:
  static float Play(ButtonSounds key);
};

template <>
struct SoundFamily<ButtonSounds> {
  static void SetUp();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::ButtonSounds> {
  static constexpr std::string_view names[] = {"Knopki_menu", "Play"};
};
