#include "game/sound_families/voices_controller.h"

#include "game/base/volume_store.h"
#include "game/sound_families/two_digit_path.h"
#include "game/sound_families/voice_recordings.h"

namespace game {

void SoundFamily<Voices>::SetUp() {
  using C = SoundController<Voices>;
  C::Source().Object().SetTag("Voice");
  C::SetUpFamily("Voices", true, VolumeStore::VoiceVolumeListener(), VolumeStore::OnVoiceVolumeChange);
  C::SetClipOverride([](Voices key) { return VoiceRecordings::Find({Localization::Local(), key}); });
}

float VoicesController::Play(Voices key) { return SoundController::Play(key, TwoDigitPath(key)); }

float VoicesController::PlaySomeOf(const std::vector<Voices>& keys) {
  std::vector<SoundPathPair<Voices>> pairs;
  pairs.reserve(keys.size());
  for (Voices key : keys) pairs.push_back({key, TwoDigitPath(key)});
  return SoundController::PlaySomeOf(pairs);
}

}  // namespace game
