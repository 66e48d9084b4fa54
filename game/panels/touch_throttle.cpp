/*
 * Admits a press by comparing game time with a stored deadline, which an admitted press moves one
 * interval on.
 */
#include "game/panels/touch_throttle.h"

#include "engine/core/engine.h"
#include "game/base/game_state.h"

namespace game {

TouchThrottle& TouchThrottle::Current() { return GameState::Current().Get<TouchThrottle>(); }

bool TouchThrottle::IsTouchable() {
  float now = static_cast<float>(engine::GameTime());
  // A refused press leaves the deadline alone. After a press at 5.0 the deadline is 6.0: 5.9 is
  // refused, 6.0 is admitted.
  if (_time > now) return false;
  _time = now + _deltaTime;
  return true;
}

}  // namespace game
