// The game's one general scheduler and its small helpers: timed actions on
// game time and motion routines that move or turn a transform a little every
// frame until it arrives, all run on a hidden host object named "Feature"
// that survives scene loads (made on first use in an engine); and, needing
// no host, a 2D look-at, tree walks and list operations.
//
// Which "later" to use: a tween's OnComplete when the wait is a tween's end;
// Feature::Invoke for one action after some seconds that must outlive the
// component asking (keep the handle to cancel it); a component's own
// StartRoutine for steps that die with that component; InvokeRepeating for
// a component's operation on a fixed schedule.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/base/helper.h"

namespace game {

class Feature {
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

  /// Turns the transform toward the point about z only, and flips its x
  /// scale (setting z scale to 0) when the point is to its right.
  static void LookAt2D(engine::Transform& transform, engine::Vector3 position);
  /// Colours every sprite renderer in the tree, each object before its children.
  static void RecursiveColorSet(engine::Transform& objTransform, engine::Color color);
  /// Calls `action` on every transform in the tree, parents before children.
  static void RecursivelyAction(engine::Transform& transform, const std::function<void(engine::Transform&)>& action);

  static engine::Vector3 Mask(engine::Vector3 target, engine::Vector3 mask) {
    return engine::Vector3::Scale(target, mask);
  }
  static engine::Vector3 Mask(engine::Vector3 target, float x, float y, float z) { return Mask(target, {x, y, z}); }

  /// Shuffles in place: k is drawn from 0..n-1 before n is lowered, so an
  /// element may stay where it is.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  /// A random element. An empty list logs "Empty" and gives a default value.
  template <class T>
  static T Some(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Warning("Empty");
      return T{};
    }
    return list[static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(list.size())))];
  }
  /// The elements of the first list, in order and with repeats, that the second lacks.
  template <class T>
  static std::vector<T> Distinct(const std::vector<T>& firstList, const std::vector<T>& secondList) {
    std::vector<T> result;
    for (const T& item : firstList) {
      if (std::find(secondList.begin(), secondList.end(), item) == secondList.end()) result.push_back(item);
    }
    return result;
  }

  /// The routine host's object and component, made on first use.
  static engine::SceneObject* gameObject();
  static Helper* _thiBehaviour();

 private:
  /// Makes the host if it doesn't exist (yet, or any more) in this engine.
  static Helper& Host();
};

}  // namespace game
