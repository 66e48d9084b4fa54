/*
 * Cycles a fixed set of balls between parked and falling. Awake checks the settings and makes the
 * copies; DropBalls sets the countdown and starts a repeating call to EnableFreeBall, which moves
 * the first parked ball above the view. When a ball raises OnInvisible, RetornToPool parks it and
 * frees its entry for a later drop. The flag beside each ball in BallInUse says whether it is
 * taken, and _valid blocks drops after a failed setup.
 */
#include "game/toys/ball_pool.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/toys/ball.h"

namespace game {
namespace {

constexpr float kAboveView = 0.8f;

// Serves both dropping and parking. The velocity is cleared so that a ball doesn't carry its last
// fall into the next one, and a kinematic body isn't pulled down by gravity while it is parked.
void Place(Ball& ball, engine::Vector2 position, bool kinematic) {
  engine::Rigidbody2D* body = ball.Rigidbody();
  if (!body) {
    engine::Log::Error(ball.Describe() + " has no rigid body");
    return;
  }
  body->SetVelocity({0, 0});
  body->SetPosition(position);
  body->SetIsKinematic(kinematic);
}

}  // namespace

bool BallPool::CheckSettings() {
  std::string problem;
  // Written as a negation so that NaN, for which every ordered comparison is false, is refused as
  // well.
  if (!(GenerateTime > 0)) {
    problem = "GenerateTime must be positive";
  } else if (SidesX.size() < 2) {
    problem = "SidesX needs two columns";
  } else if (Count < 0) {
    problem = "Count can't be negative";
  } else if (BallTemplate.IsEmpty()) {
    problem = "BallTemplate is not set";
  }
  if (!problem.empty()) engine::Log::Error(Describe() + ": " + problem + "; the pool drops nothing");
  return problem.empty();
}

void BallPool::Awake() {
  _valid = CheckSettings();
  if (!_valid) return;
  _pool.reserve(static_cast<size_t>(Count));
  BallInUse.reserve(static_cast<size_t>(Count));
  try {
    for (int i = 0; i < Count; ++i) {
      engine::SceneObject& copy = BallTemplate.Instantiate(_defaultPos);
      Ball* ball = copy.GetComponent<Ball>();
      if (!ball) {
        // The copy already stands in the scene, so it is destroyed before the throw; the handler
        // below then marks the pool invalid.
        engine::Destroy(copy);
        throw std::runtime_error("BallTemplate carries no Ball");
      }
      if (engine::Rigidbody2D* body = ball->Rigidbody()) body->Sleep();
      copy.SetParent(&Object(), true);
      _pool.emplace_back(ball);
      BallInUse.emplace_back(ball, false);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(Describe() + ": " + e.what() + "; the pool drops nothing");
    _valid = false;
    return;
  }
  Ball::OnInvisible.Subscribe(this, &BallPool::RetornToPool);
}

void BallPool::OnDestroy() { Ball::OnInvisible.Unsubscribe(this, &BallPool::RetornToPool); }

void BallPool::OnEnable() { ParkBalls(); }

void BallPool::Clear() {
  CancelInvoke();
  ParkBalls();
}

void BallPool::ParkBalls() {
  for (const engine::Ref<Ball>& ball : _pool) {
    if (!ball) continue;
    RetornToPool(*ball);
    // RetornToPool moves the body but leaves the scale alone, so it is set back here.
    ball->GetTransform().SetLocalScale(ball->Scale());
  }
}

void BallPool::OnDisable() { CancelInvoke(); }

void BallPool::DropBalls(int count) {
  if (!_valid) return;
  if (count < 0) {
    engine::Log::Warning(Describe() + ": can't drop " + std::to_string(count) + " balls");
    return;
  }
  if (count == 0) {
    CancelInvoke();
    return;
  }
  // The tick that finds the countdown at 0 still drops a ball, hence the minus one. DropBalls(3)
  // starts at 2; the ticks see 2, 1 and 0, the third cancels the schedule, and three balls fall if
  // enough are parked.
  _count = count - 1;
  InvokeRepeating("EnableFreeBall", GenerateTime, GenerateTime);
}

// Negating the bottom edge gives the top edge for a view centred on world y 0: a corner at y -5
// yields 0.8 + 5 = 5.8.
float BallPool::TopOfView() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Warning("the ball pool finds no main camera; balls drop from y 0.8");
    return kAboveView;
  }
  // The bottom-left corner of the view is (0, view height) in view coordinates.
  return kAboveView - camera->ScreenToWorld({0, engine::kViewHeight}).y;
}

void BallPool::EnableFreeBall() {
  if (!_valid) return;
  if (_count <= 0) {
    CancelInvoke();
  } else {
    --_count;
  }
  for (auto& [ball, inUse] : BallInUse) {
    // With no parked ball left the loop drops nothing, but the tick has already used up its share
    // of the countdown.
    if (inUse || !ball) continue;
    float x = _side ? SidesX[1] : SidesX[0];
    // Flipped only when a ball is found, so ticks without a drop don't disturb the alternation of
    // the columns.
    _side = !_side;
    Place(*ball, {x, TopOfView()}, false);
    inUse = true;
    return;
  }
}

std::pair<engine::Ref<Ball>, bool>* BallPool::Find(const Ball& ball) {
  for (auto& entry : BallInUse) {
    if (entry.first == &ball) return &entry;
  }
  return nullptr;
}

void BallPool::RetornToPool(Ball& ball) {
  auto* entry = Find(ball);
  if (!entry) return;
  entry->second = false;
  Place(ball, {_defaultPos.x, _defaultPos.y}, true);
}

void BallPool::RegisterKind() {
  engine::KindBuilder<BallPool>("BallPool")
      .Field("Count", &BallPool::Count)
      .Field("GenerateTime", &BallPool::GenerateTime)
      .Field("BallTemplate", &BallPool::BallTemplate)
      .Field("SidesX", &BallPool::SidesX)
      .Operation("DropBalls", &BallPool::DropBalls)
      .Operation("Test", &BallPool::Test)
      .Operation("EnableFreeBall", &BallPool::EnableFreeBall)
      .Register();
}

}  // namespace game
