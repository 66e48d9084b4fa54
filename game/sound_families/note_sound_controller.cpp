#include "game/sound_families/note_sound_controller.h"

#include "game/base/volume_store.h"
#include "game/sound_families/two_digit_path.h"

namespace game {

void SoundFamily<Note>::SetUp() {
  SoundController<Note>::SetUpFamily("notu sound", false, VolumeStore::VoiceVolumeListener(),
                                     VolumeStore::OnVoiceVolumeChange);
}

float NoteSoundController::Play(Note key) {
  // The key's value picks the clip, so reordering the Note enum would pair keys with other clips.
  std::string path = TwoDigitPath(key);
  engine::Log::Debug(path);
  return SoundController::Play(key, path);
}

}  // namespace game
