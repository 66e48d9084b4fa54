/*
 * Answers a press with a note, a jumping symbol and a happy character, asking for no reset and
 * scheduling no follow-up.
 */
#include "game/panels/music_panel.h"

#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/panels/notes.h"
#include "game/panels/panel_steps.h"
#include "game/sound_families/note_sound_controller.h"

namespace game {
namespace {

constexpr int kNoteCount = 12;
constexpr const char* kHappy = "happy";
constexpr const char* kIdle = "idle";

}  // namespace

void MusicPanelHandler::Press(int index) {
  // Checked before the cast below, which would otherwise make a Note value outside the twelve.
  if (index < 0 || index >= kNoteCount) {
    engine::Log::Error(_context.Describe() + ": the music panel has no note " + std::to_string(index));
    return;
  }
  _context.PostponePrompt(NoteSoundController::Play(static_cast<Note>(index)));
  _notes.Play(index);
  engine::SkeletalAnimation& character = CharacterOf(_context.ShownLevel());
  // A happy character is left to finish being happy.
  const engine::TrackEntry* current = character.AnimationState().GetCurrent(0);
  // An empty track 0 counts as not happy, so null is tested before the name is read.
  if (!current || current->Animation().name != kHappy) PlayThenLoop(character, kHappy, kIdle);
}

}  // namespace game
