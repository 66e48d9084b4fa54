// The global touch throttle: at most one press per second of game time is
// admitted across the whole game screen (the music panel's notes excepted,
// which don't ask). One lives in the engine's game state.
#pragma once

namespace game {

class TouchThrottle {
 public:
  /// The current engine's throttle.
  static TouchThrottle& Current();

  /// True when a press is admitted now; an admitted question uses up the next
  /// interval whether or not the caller acts on it. A grown-up's click
  /// through the gate is always admitted and uses up nothing.
  bool IsTouchable();

 private:
  float _time = 0;       // the earliest game time at which the next press is admitted
  float _deltaTime = 1;  // the throttle's interval
};

}  // namespace game
