#include "game/sound_families/animal_sound_controller.h"

#include "game/base/volume_store.h"

namespace game {

void SoundFamily<AnimalSound>::SetUp() {
  SoundController<AnimalSound>::SetUpFamily("AnimalSound", false, VolumeStore::VoiceVolumeListener(),
                                            VolumeStore::OnVoiceVolumeChange);
}

float AnimalSoundController::Play(AnimalSound key) { return SoundController::Play(key); }

}  // namespace game
