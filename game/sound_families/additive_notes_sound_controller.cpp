/*
 * Ties the tunes to the folder "music" and to the sound channel, and forwards calls to the shared
 * controller template.
 */
#include "game/sound_families/additive_notes_sound_controller.h"

#include "game/settings/game_settings.h"

namespace game {

void SoundFamily<AdditiveNotes>::SetUp() {
  // The present volume is passed besides the event, which only reports later changes.
  SoundController<AdditiveNotes>::SetUpFamily("music", false, GameSettings::SoundVolumeListener(),
                                              GameSettings::OnSoundVolumeChange);
}

float AdditiveNotesSoundController::Play(AdditiveNotes key) { return SoundController::Play(key); }

std::shared_ptr<engine::AudioClip> AdditiveNotesSoundController::GetAudioClip(AdditiveNotes key) {
  return SoundController::GetAudioClip(key);
}

}  // namespace game
