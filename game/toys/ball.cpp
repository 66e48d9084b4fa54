/*
 * Reacts to the physics and visibility callbacks of one ball. Landing runs a squash built on the
 * scale that Awake stored, and entering a trigger starts an animation on that trigger's character.
 * Leaving the view raises a static event shared by all balls, which passes the ball itself so that
 * a pool can recognise its own.
 */
#include "game/toys/ball.h"

#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "game/base/list_helpers.h"

namespace game {

engine::Event<Ball&> Ball::OnInvisible;

void Ball::Awake() { _startScale = GetTransform().LocalScale(); }

engine::Rigidbody2D* Ball::Rigidbody() {
  // A ball without a body leaves the reference null, so the search is repeated on each call.
  if (_rigidbody.IsNull()) _rigidbody = Object().GetComponent<engine::Rigidbody2D>();
  return _rigidbody.TryGet();
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The lock holds until the whole sequence completes; a bounce in between would otherwise start a
  // second tween on the same scale.
  if (!collision.object.CompareTag("Ground") || _actionLock) return;
  _actionLock = true;
  engine::Transform& transform = GetTransform();
  // The stages take Time, half of Time and half of Time, so with Time 0.2 the lock is held for 0.4
  // seconds.
  engine::MakeSequence()
      .Append(engine::ScaleTo(transform, ListHelpers::Mask(_startScale, 1.2f, 0.8f, 1), Time))
      .Append(engine::ScaleTo(transform, ListHelpers::Mask(_startScale, 0.9f, 1.1f, 1), Time * 0.5f))
      .Append(engine::ScaleTo(transform, _startScale, Time * 0.5f))
      .OnComplete([self = engine::Ref<Ball>(this)] { self->_actionLock = false; });
}

void Ball::OnTriggerEnter2D(engine::Collider2D& trigger) {
  if (auto* character = trigger.Object().GetComponent<engine::SkeletalAnimation>()) {
    character->AnimationState().SetAnimation(0, "aidl", false);
  }
}

void Ball::OnBecameInvisible() { OnInvisible.Raise(*this); }

void Ball::RegisterKind() { engine::KindBuilder<Ball>("Ball").Field("Time", &Ball::Time).Register(); }

}  // namespace game
