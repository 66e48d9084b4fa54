/*
 * Animates the symbols and speakers with chained tweens, each next step started by the completion
 * of the last. Every jump is measured from rest positions recorded before the first one.
 */
#include "game/panels/notes.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/panels/game_buttons_controller.h"

namespace game {

void Notes::InitStartPos() {
  // Recording again in mid-jump would take a raised position for the rest position.
  if (!_startPoss.empty()) return;
  for (const auto& symbol : Note) _startPoss.push_back(symbol->Position());
}

void Notes::Play(int note) {
  InitStartPos();
  if (note < 0 || static_cast<size_t>(note) >= Note.size()) {
    engine::Log::Error("the music panel has no note symbol " + std::to_string(note));
    return;
  }
  engine::Ref<engine::Transform> symbol = Note[static_cast<size_t>(note)];
  // Completing the rise starts its fall; that fall is removed too, so the
  // symbol jumps again from its rest position.
  engine::CompleteTweens(*symbol, true);
  engine::KillTweens(*symbol);
  for (size_t i = 0; i < std::min(Note.size(), _startPoss.size()); ++i) Note[i]->SetPosition(_startPoss[i]);
  // A symbol resting at y 2 rises to 2.5 and falls back to 2, one second in all; the fall's target
  // is worked out only when the rise completes.
  engine::MoveY(*symbol, symbol->Position().y + kJumpHeight, kJumpSeconds).OnComplete([symbol] {
    engine::MoveY(*symbol, symbol->Position().y - kJumpHeight, kJumpSeconds);
  });

  if (!GameButtonsController::IsTouchable()) return;
  for (const engine::Ref<engine::ParticleSystem>& particles : NoteParticleSystems) {
    engine::Ref<engine::Transform> body = particles->GetTransform().Parent();
    if (!body) {
      engine::Log::Error(particles->Describe() + " has no speaker body to pulse");
      continue;
    }
    // The size to return to is read now, so a pulse must not start during another. One takes 0.5
    // seconds, within the throttle's one-second spacing: scale 1 shrinks to 0.9, then springs back
    // to 1.
    const engine::Vector3 size = body->LocalScale();
    engine::ScaleTo(*body, size * kPulseScale, kPulseSeconds).OnComplete([body, size, particles] {
      engine::ScaleTo(*body, size, kSpringSeconds).OnComplete([particles] { particles->Play(); });
    });
  }
}

}  // namespace game

void engine::RecordFields<game::Notes>::Describe(engine::FieldList<game::Notes>& fields) {
  // The rest positions are left out because they are taken from the symbols at run time.
  fields.Field("Note", &game::Notes::Note).Field("NoteParticleSystems", &game::Notes::NoteParticleSystems);
}
