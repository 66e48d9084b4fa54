// A fixed set of physical balls parked out of view at (20, 20) that drop into
// the screen one at a time from two alternating columns and come back to the
// pool when they leave the screen. The number panel asks it for balls.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/toys/object_template.h"

namespace game {

class Ball;

class BallPool : public engine::Component {
 public:
  int Count = 0;                // balls in the pool
  float GenerateTime = 0;       // seconds between two drops; must be positive
  ObjectTemplate BallTemplate;  // what every ball is copied from; carries a Ball
  std::vector<float> SidesX;    // world x of the two drop columns

  /// Every ball, in creation order, and whether it is in play.
  std::vector<std::pair<engine::Ref<Ball>, bool>> BallInUse;

  /// Drops `count` balls, one every GenerateTime seconds from now, beside
  /// any drop already running (all of them share one countdown); 0 stops
  /// every drop.
  void DropBalls(int count);
  /// Drops one ball.
  void Test() { DropBalls(1); }
  /// One tick of a drop schedule: counts down (ending every schedule at 0)
  /// and drops the first parked ball, if any, above the top of the view.
  void EnableFreeBall();
  /// Parks one of this pool's balls at (20, 20), kinematic and still;
  /// other balls are ignored.
  void RetornToPool(Ball& ball);

  /// Checks the settings and makes the balls.
  void Awake() override;
  /// Stops every drop and parks every ball, falling or not: the number
  /// panel's balls don't fall over the panel that follows it.
  void Clear();

  /// Parks every ball with its start scale.
  void OnEnable() override;
  /// Stops every drop; the countdown keeps its value.
  void OnDisable() override;
  void OnDestroy() override;

  static void RegisterKind();

 private:
  bool CheckSettings();
  void ParkBalls();
  std::pair<engine::Ref<Ball>, bool>* Find(const Ball& ball);
  static float TopOfView();

  std::vector<engine::Ref<Ball>> _pool;
  engine::Vector3 _defaultPos{20, 20, 0};
  bool _side = false;
  int _count = 0;
  bool _valid = false;
};

}  // namespace game
