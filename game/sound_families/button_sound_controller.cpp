#include "game/sound_families/button_sound_controller.h"

#include "game/base/volume_store.h"

namespace game {

void SoundFamily<ButtonSounds>::SetUp() {
  SoundController<ButtonSounds>::SetUpFamily("knopki", false, VolumeStore::SoundVolumeListener(),
                                             VolumeStore::OnSoundVolumeChange);
}

float ButtonSoundController::Play(ButtonSounds key) {
  // A click only decorates its button: one that can't be heard (the loader
  // has told why, once) must never keep the button from its action.
  try {
    if (!GetAudioClip(key)) return 0;
  } catch (const MissingClip&) {
    return 0;
  }
  return SoundController::Play(key);
}

}  // namespace game
