// The game's one general scheduler: timed actions on game time and motion
// routines that move or turn a transform a little every frame until it
// arrives, all run on a hidden host object named "Feature" that survives
// scene loads (made on first use in an engine).
//
// Which "later" to use: a tween's OnComplete when the wait is a tween's end;
// TimedActions::Invoke for one action after some seconds that must outlive
// the component asking (keep the handle to cancel it); a component's own
// StartRoutine for steps that die with that component; InvokeRepeating for
// a component's operation on a fixed schedule.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/base/helper.h"

namespace engine {
class SceneObject;
}

namespace game {

class TimedActions {
 public:
  using Action = std::function<void()>;

  /// Runs `action` once, in the first frame whose game time is not below now
  /// + `time`; a `time` of 0 or less runs it inside this call. An error in
  /// the action is logged and ends only that action. The handle stops it
  /// through the host (`_thiBehaviour()->StopRoutine(handle)`).
  static engine::RoutineHandle Invoke(float time, Action action);
  /// Stops every pending timed action (they run under the name "_Invoke").
  static void StopAllInvokes();

  /// Moves the world position toward `position` by at most `speed` units a
  /// second, then calls `action` (if any, and the transform still exists)
  /// in the step after the one that lands.
  static void MoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                            Action action = {});
  /// The same on the local position; a transform destroyed on the way makes
  /// the next step fail, which is logged.
  static void LocalyMoveTowardsTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed,
                                  Action action = {});
  /// Moves a fraction `speed` × frame duration of the remaining way each
  /// frame until the squared distance is at most `delta`.
  static void LerpTo(engine::Ref<engine::Transform> transform, engine::Vector3 position, float speed, float delta,
                     Action action = {});
  /// Turns the local rotation toward the Euler angles `angle` (degrees) by
  /// at most `speed` degrees a second, until within 0.0001 degrees.
  static void Normolize(engine::Ref<engine::Transform> transform, engine::Vector3 angle, float speed);

  /// The routine host's object and component, made on first use.
  static engine::SceneObject* gameObject();
  static Helper* _thiBehaviour();

 private:
  /// Makes the host if it doesn't exist (yet, or any more) in this engine.
  static Helper& Host();
};

}  // namespace game
