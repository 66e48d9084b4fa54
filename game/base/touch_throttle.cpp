#include "game/base/touch_throttle.h"

#include "engine/app/grown_up_gate.h"
#include "engine/core/engine.h"
#include "game/base/game_state.h"

namespace game {

TouchThrottle& TouchThrottle::Current() { return GameState::Current().Get<TouchThrottle>(); }

bool TouchThrottle::IsTouchable() {
  // A grown-up who passed the gate is never refused what they opened it for.
  if (const engine::GrownUpGate* gate = engine::CurrentGate(); gate && gate->Acting()) return true;
  float now = static_cast<float>(engine::GameTime());
  if (_time > now) return false;
  _time = now + _deltaTime;
  return true;
}

}  // namespace game
