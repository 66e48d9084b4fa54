/*
 * Binds the note clips to the voice volume channel and plays each by a numbered path, which is
 * built from the key, logged and handed to the shared controller.
 */
#include "game/sound_families/note_sound_controller.h"

#include "game/settings/game_settings.h"
#include "game/sound_families/two_digit_path.h"

namespace game {

void SoundFamily<Note>::SetUp() {
  SoundController<Note>::SetUpFamily("notu sound", false, GameSettings::VoiceVolumeListener(),
                                     GameSettings::OnVoiceVolumeChange);
}

float NoteSoundController::Play(Note key) {
  // The key's value picks the clip, so reordering the Note enum would pair keys with other clips.
  std::string path = TwoDigitPath(key);
  engine::Log::Debug(path);
  return SoundController::Play(key, path);
}

}  // namespace game
