// Whether the game screen keeps still: while the phone winds down or sleeps
// at the end of the day's play (WindDown, game/corner/wind_down.h, says so)
// and while the toy rests. The dispatcher holds its idle prompt back then.
#pragma once

#include "game/base/game_state.h"

namespace game {

class ScreenHush {
 public:
  /// Whether the idle prompt keeps still: while the phone winds down or
  /// sleeps, and while the toy rests.
  static bool Hushes();

  static StateValue<bool> Sleeping;  // winding down or asleep, on the game screen; set by WindDown
};

}  // namespace game
