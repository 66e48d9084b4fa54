/*
 * Ties the button clicks to the folder "knopki" and to the sound channel, starting from its
 * present volume and then following its event.
 */
#include "game/sound_families/button_sound_controller.h"

#include "game/settings/game_settings.h"

namespace game {

void SoundFamily<ButtonSounds>::SetUp() {
  SoundController<ButtonSounds>::SetUpFamily("knopki", false, GameSettings::SoundVolumeListener(),
                                             GameSettings::OnSoundVolumeChange);
}

float ButtonSoundController::Play(ButtonSounds key) { return SoundController::Play(key); }

}  // namespace game
