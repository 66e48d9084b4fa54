// One ball of the ball pool: squashes when it lands on the ground, sets off
// the character it falls through, and reports when it has left the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Ball : public engine::Component {
 public:
  float Time = 0;  // seconds of the first squash stage

  /// Raised by a ball when no camera sees it any more.
  static engine::Event<Ball&> OnInvisible;

  /// The local scale the ball was created with.
  engine::Vector3 Scale() const { return _startScale; }
  /// The ball's own rigid body, looked up once; nullptr if it has none.
  engine::Rigidbody2D* Rigidbody();

  void Awake() override;
  /// Landing on a collider tagged "Ground" squashes the ball, unless it is
  /// still squashing.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// A trigger's character plays "aidl" once.
  void OnTriggerEnter2D(engine::Collider2D& trigger) override;
  void OnBecameInvisible() override;

  static void RegisterKind();

 private:
  engine::Vector3 _startScale{1, 1, 1};
  bool _actionLock = false;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
};

}  // namespace game
