#include "game/sound_families/additive_notes_sound_controller.h"

#include "game/base/volume_store.h"

namespace game {

void SoundFamily<AdditiveNotes>::SetUp() {
  SoundController<AdditiveNotes>::SetUpFamily("music", false, VolumeStore::SoundVolumeListener(),
                                              VolumeStore::OnSoundVolumeChange);
}

float AdditiveNotesSoundController::Play(AdditiveNotes key) { return SoundController::Play(key); }

std::shared_ptr<engine::AudioClip> AdditiveNotesSoundController::GetAudioClip(AdditiveNotes key) {
  return SoundController::GetAudioClip(key);
}

}  // namespace game
