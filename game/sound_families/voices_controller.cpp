#include "game/sound_families/voices_controller.h"

#include "game/recording/voice_recordings.h"
#include "game/settings/game_settings.h"
#include "game/sound_families/two_digit_path.h"

namespace game {

void SoundFamily<Voices>::SetUp() {
  using C = SoundController<Voices>;
  C::Source().Object().SetTag("Voice");
  C::SetUpFamily("Voices", true, GameSettings::VoiceVolumeListener(), GameSettings::OnVoiceVolumeChange);
  C::SetClipOverride([](Voices key) { return VoiceRecordings::Find({Localization::Local(), key}); });
}

float VoicesController::Play(Voices key) { return SoundController::Play(key, TwoDigitPath(key)); }

float VoicesController::PlaySomeOf(const std::vector<Voices>& keys) {
  std::vector<SoundPathPair<Voices>> pairs;
  for (Voices key : keys) pairs.push_back({key, TwoDigitPath(key)});
  return SoundController::PlaySomeOf(pairs);
}

}  // namespace game
