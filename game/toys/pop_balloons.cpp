/*
 * Answers a tap by playing the pop sound and then rebinding the animator on the parent object,
 * which restarts its animation.
 */
#include "game/toys/pop_balloons.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "game/sound_families/additive_notes_sound_controller.h"

namespace game {

void PopBalloons::OnMouseDown() {
  engine::SceneObject* parent = Object().Parent();
  engine::Animator* animator = parent ? parent->GetComponent<engine::Animator>() : nullptr;
  // Played before the animator check, so a balloon without a parent animator is still heard.
  AdditiveNotesSoundController::Play(AdditiveNotes::PopBalloon);
  if (!animator) {
    engine::Log::Warning(Describe() + " has no parent animator to restart");
    return;
  }
  animator->Rebind();
}

void PopBalloons::RegisterKind() { engine::KindBuilder<PopBalloons>("PopBalloons").Register(); }

}  // namespace game
