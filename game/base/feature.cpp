/*
 * Runs delayed actions and frame-by-frame motions as routines on one hidden host object, beside
 * helpers that change transforms at once. A call such as Invoke or MoveTowardsTo builds a
 * coroutine and gives it to Host(), which makes the object when there is none and keeps it in the
 * game state. The routine then does one step per frame until its time or target is reached, and
 * runs the action if it was given one. LookAt2D and the recursive helpers use no host and finish
 * before they return.
 */
#include "game/base/feature.h"

#include "engine/render/sprite_renderer.h"
#include "game/base/game_state.h"

namespace game {
namespace {

// Compared with a squared distance, so points less than 0.00001 units apart count as the same.
constexpr float kSamePositionSqr = 1e-10f;
constexpr float kSameAngleDegrees = 0.0001f;

bool Same(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < kSamePositionSqr; }

// Waits for an absolute game time, so uneven frames add no drift; a time of 0 or less runs the
// action without waiting.
engine::Routine TimedAction(float time, Feature::Action action) {
  double dTime = engine::GameTime() + time;
  while (dTime > engine::GameTime()) co_await engine::NextFrame{};
  engine::Guard([&] { action(); }, [] { return std::string("timed action"); });
}

// The parameters are taken by value because the coroutine outlives the call that made it.
engine::Routine MoveRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            Feature::Action action) {
  while (transform && !Same(transform->Position(), position)) {
    float step = speed * engine::FrameDuration();
    transform->SetPosition(engine::Vector3::MoveTowards(transform->Position(), position, step));
    co_await engine::NextFrame{};
  }
  // The loop also ends when the transform is gone, and then the action must not run.
  if (action && transform) action();
}

engine::Routine LocalMoveRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                 Feature::Action action) {
  // No test for a destroyed transform: reading it fails, and the host logs that.
  while (!Same(transform->LocalPosition(), position)) {
    float step = speed * engine::FrameDuration();
    transform->SetLocalPosition(engine::Vector3::MoveTowards(transform->LocalPosition(), position, step));
    co_await engine::NextFrame{};
  }
  if (action) action();
}

engine::Routine LerpRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            float delta, Feature::Action action) {
  // `delta` is held against the squared distance: 0.01 ends the motion within 0.1 units of the
  // target, with no final snap onto it.
  while (transform && (transform->Position() - position).SqrMagnitude() > delta) {
    float t = speed * engine::FrameDuration();
    transform->SetPosition(engine::Vector3::Lerp(transform->Position(), position, t));
    co_await engine::NextFrame{};
  }
  if (action && transform) action();
}

engine::Routine TurnRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 angle, float speed) {
  engine::Quaternion target = engine::Quaternion::Euler(angle);
  while (transform && engine::Quaternion::Angle(transform->LocalRotation(), target) > kSameAngleDegrees) {
    float step = speed * engine::FrameDuration();
    transform->SetLocalRotation(engine::Quaternion::RotateTowards(transform->LocalRotation(), target, step));
    co_await engine::NextFrame{};
  }
}

/// The routine host of one engine's game.
struct FeatureHost {
  engine::Ref<engine::SceneObject> gameObject;
  engine::Ref<Helper> helper;
};

}  // namespace

Helper& Feature::Host() {
  FeatureHost& host = GameState::Current().Get<FeatureHost>();
  // The reference is empty before first use and after the host is destroyed; both cases build a
  // new one.
  if (!host.helper) {
    engine::SceneObject& object = engine::CreateObject("Feature");
    engine::DontDestroyOnLoad(object);
    host.gameObject = &object;
    host.helper = &object.AddComponent<Helper>();
  }
  return *host.helper;
}

engine::SceneObject* Feature::gameObject() {
  // Called for its effect: it makes sure the reference read next is filled.
  Host();
  return GameState::Current().Get<FeatureHost>().gameObject.Get();
}

Helper* Feature::_thiBehaviour() { return &Host(); }

engine::RoutineHandle Feature::Invoke(float time, Action action) {
  return Host().StartRoutine(TimedAction(time, std::move(action)), "_Invoke");
}

void Feature::StopAllInvokes() { Host().StopRoutines("_Invoke"); }

void Feature::MoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            Action action) {
  Host().StartRoutine(MoveRoutine(transform, position, speed, std::move(action)), "_MoveTowardsTo");
}

void Feature::LocalyMoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                  Action action) {
  Host().StartRoutine(LocalMoveRoutine(transform, position, speed, std::move(action)), "_LocalyMoveTowardsTo");
}

void Feature::LerpTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed, float delta,
                     Action action) {
  Host().StartRoutine(LerpRoutine(transform, position, speed, delta, std::move(action)), "_LerpTo");
}

void Feature::Normolize(engine::Ref<engine::Transform> transform, engine::Vector3 angle, float speed) {
  Host().StartRoutine(TurnRoutine(transform, angle, speed), "_Normolize");
}

// Keeps only the z and w parts of the look rotation, which leaves a turn about the z axis.
// Dropping x and y shortens the quaternion, hence the normalising: (0.5, 0.5, 0.5, 0.5) becomes
// about (0, 0, 0.71, 0.71), a quarter turn.
void Feature::LookAt2D(engine::Transform& transform, engine::Vector3 position) {
  engine::Vector3 forward = position - transform.Position();
  engine::Quaternion q = engine::Quaternion::LookRotation(forward, transform.Up());
  transform.SetRotation(engine::Quaternion(0, 0, q.z, q.w).Normalized());
  if (transform.Position().x < position.x) {
    engine::Vector3 s = transform.LocalScale();
    transform.SetLocalScale({-s.x, s.y, 0});
  }
}

// An object without a sprite renderer is passed over, but its children are still coloured.
void Feature::RecursiveColorSet(engine::Transform& objTransform, engine::Color color) {
  if (auto* renderer = objTransform.Object().GetComponent<engine::SpriteRenderer>()) renderer->SetColor(color);
  for (size_t i = 0; i < objTransform.ChildCount(); ++i) RecursiveColorSet(objTransform.Child(i), color);
}

// Parents come before their children, so children that the action adds to a node are visited too.
void Feature::RecursivelyAction(engine::Transform& transform, const std::function<void(engine::Transform&)>& action) {
  action(transform);
  for (size_t i = 0; i < transform.ChildCount(); ++i) RecursivelyAction(transform.Child(i), action);
}

}  // namespace game
