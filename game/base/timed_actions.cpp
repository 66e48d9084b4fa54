/*
 * Turns each timed call into a coroutine that a single hidden object runs frame by frame. The
 * public methods only package their arguments and start the routine under a fixed name; the
 * waiting and moving happen in the functions at the top. Host() finds or makes the object through
 * the game state, so each engine has its own.
 */
#include "game/base/timed_actions.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/base/game_state.h"

namespace game {
namespace {

constexpr float kSamePositionSqr = 1e-10f;
// In degrees; a turn stops once the remaining angle is no larger than this.
constexpr float kSameAngleDegrees = 0.0001f;

bool Same(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < kSamePositionSqr; }

engine::Routine TimedAction(float time, TimedActions::Action action) {
  double dTime = engine::GameTime() + time;
  while (dTime > engine::GameTime()) co_await engine::NextFrame{};
  engine::Guard([&] { action(); }, [] { return std::string("timed action"); });
}

// `speed` is in units per second, so 3 with a frame of 0.02 s gives a step of 0.06. It must be
// above 0, or a transform away from the target never arrives.
engine::Routine MoveRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            TimedActions::Action action) {
  while (transform && !Same(transform->Position(), position)) {
    float step = speed * engine::FrameDuration();
    transform->SetPosition(engine::Vector3::MoveTowards(transform->Position(), position, step));
    co_await engine::NextFrame{};
  }
  if (action && transform) action();
}

engine::Routine LocalMoveRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                 TimedActions::Action action) {
  // No test for a destroyed transform: reading it fails, and the host logs that.
  while (!Same(transform->LocalPosition(), position)) {
    float step = speed * engine::FrameDuration();
    transform->SetLocalPosition(engine::Vector3::MoveTowards(transform->LocalPosition(), position, step));
    co_await engine::NextFrame{};
  }
  // Getting here means the last read of the transform succeeded, so no test is needed before the
  // action.
  if (action) action();
}

engine::Routine LerpRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            float delta, TimedActions::Action action) {
  while (transform && (transform->Position() - position).SqrMagnitude() > delta) {
    // A share of the remaining distance, not a length: speed 5 at 0.02 s gives 0.1, so 10 units
    // left become 9, then 8.1. The motion slows as it nears the target.
    float t = speed * engine::FrameDuration();
    transform->SetPosition(engine::Vector3::Lerp(transform->Position(), position, t));
    co_await engine::NextFrame{};
  }
  if (action && transform) action();
}

// Turns in the parent's space at `speed` degrees per second; it reports no arrival, as it takes no
// action.
engine::Routine TurnRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 angle, float speed) {
  engine::Quaternion target = engine::Quaternion::Euler(angle);
  while (transform && engine::Quaternion::Angle(transform->LocalRotation(), target) > kSameAngleDegrees) {
    float step = speed * engine::FrameDuration();
    transform->SetLocalRotation(engine::Quaternion::RotateTowards(transform->LocalRotation(), target, step));
    co_await engine::NextFrame{};
  }
}

/// The routine host of one engine's game.
struct RoutineHost {
  engine::Ref<engine::SceneObject> gameObject;
  engine::Ref<Helper> helper;
};

}  // namespace

Helper& TimedActions::Host() {
  RoutineHost& host = GameState::Current().Get<RoutineHost>();
  if (!host.helper) {
    engine::SceneObject& object = engine::CreateObject("Feature");
    // Keeps the host through scene changes, which would otherwise end the routines running on it.
    engine::DontDestroyOnLoad(object);
    host.gameObject = &object;
    host.helper = &object.AddComponent<Helper>();
  }
  return *host.helper;
}

engine::SceneObject* TimedActions::gameObject() {
  Host();
  return GameState::Current().Get<RoutineHost>().gameObject.Get();
}

Helper* TimedActions::_thiBehaviour() { return &Host(); }

engine::RoutineHandle TimedActions::Invoke(float time, Action action) {
  // The name must match the one in StopAllInvokes, which finds these routines by it.
  return Host().StartRoutine(TimedAction(time, std::move(action)), "_Invoke");
}

// Pending actions are dropped without being run; motions have other names and carry on.
void TimedActions::StopAllInvokes() { Host().StopRoutines("_Invoke"); }

void TimedActions::MoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                 Action action) {
  // The reference and the action are moved into the coroutine, which owns them until it ends.
  Host().StartRoutine(MoveRoutine(std::move(transform), position, speed, std::move(action)), "_MoveTowardsTo");
}

void TimedActions::LocalyMoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                       Action action) {
  Host().StartRoutine(LocalMoveRoutine(std::move(transform), position, speed, std::move(action)),
                      "_LocalyMoveTowardsTo");
}

void TimedActions::LerpTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed, float delta,
                          Action action) {
  Host().StartRoutine(LerpRoutine(std::move(transform), position, speed, delta, std::move(action)), "_LerpTo");
}

void TimedActions::Normolize(engine::Ref<engine::Transform> transform, engine::Vector3 angle, float speed) {
  Host().StartRoutine(TurnRoutine(std::move(transform), angle, speed), "_Normolize");
}

}  // namespace game
