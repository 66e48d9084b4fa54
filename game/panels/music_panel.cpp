// The music panel: twelve notes of one octave, played at every press however
// fast, each making its note symbol jump and the character look happy.
#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/panels/game_buttons_controller.h"
#include "game/panels/panel_steps.h"
#include "game/sound_families/note_sound_controller.h"

namespace game {
namespace {

constexpr int kNoteCount = 12;
constexpr const char* kHappy = "happy";
constexpr const char* kIdle = "idle";

}  // namespace

void GameButtonsController::MusicPanel(int index) {
  if (index < 0 || index >= kNoteCount) {
    engine::Log::Error(Describe() + ": the music panel has no note " + std::to_string(index));
    return;
  }
  PostponePrompt(NoteSoundController::Play(static_cast<Note>(index)));
  NotesPanel.Play(index);
  engine::SkeletalAnimation& character = CharacterOf(ShownLevel());
  // A happy character is left to finish being happy.
  const engine::TrackEntry* current = character.AnimationState().GetCurrent(0);
  if (!current || current->Animation().name != kHappy) PlayThenLoop(character, kHappy, kIdle);
}

}  // namespace game
