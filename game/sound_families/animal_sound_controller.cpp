/*
 * Ties the animal sounds to their folder and to the voice channel, so the voice slider, not the
 * sound slider, sets their loudness.
 */
#include "game/sound_families/animal_sound_controller.h"

#include "game/settings/game_settings.h"

namespace game {

void SoundFamily<AnimalSound>::SetUp() {
  SoundController<AnimalSound>::SetUpFamily("AnimalSound", false, GameSettings::VoiceVolumeListener(),
                                            GameSettings::OnVoiceVolumeChange);
}

float AnimalSoundController::Play(AnimalSound key) { return SoundController::Play(key); }

}  // namespace game
