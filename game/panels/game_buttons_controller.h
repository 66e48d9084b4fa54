// The game screen's button dispatcher. For now it holds the one global touch
// throttle that every press of the game screen asks before it starts anything.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameButtonsController : public engine::Component {
 public:
  /// Admits at most one press per second of game time across the whole
  /// game: true when admitted, and an admitted question uses up the next
  /// second whether or not the caller acts on it.
  static bool IsTouchable();

 private:
  static float _time;       // the earliest game time at which the next press is admitted
  static float _deltaTime;  // the throttle's interval
};

}  // namespace game
