#include "game/sound_families/instrument_sound_controller.h"

#include "game/base/volume_store.h"

namespace game {

void SoundFamily<Instrument>::SetUp() {
  SoundController<Instrument>::SetUpFamily("instrument sound", false, VolumeStore::SoundVolumeListener(),
                                           VolumeStore::OnSoundVolumeChange);
}

float InstrumentSoundController::Play(Instrument key) { return SoundController::Play(key); }

}  // namespace game
