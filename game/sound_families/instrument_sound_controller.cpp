/*
 * Binds the instrument tunes to the sound volume channel and plays a key through the shared
 * controller, passing no path of its own.
 */
#include "game/sound_families/instrument_sound_controller.h"

#include "game/settings/game_settings.h"

namespace game {

void SoundFamily<Instrument>::SetUp() {
  SoundController<Instrument>::SetUpFamily("instrument sound", false, GameSettings::SoundVolumeListener(),
                                           GameSettings::OnSoundVolumeChange);
}

float InstrumentSoundController::Play(Instrument key) { return SoundController::Play(key); }

}  // namespace game
