#include "engine/core/engine.h"
#include "game/panels/game_buttons_controller.h"

namespace game {

float GameButtonsController::_time = 0;
float GameButtonsController::_deltaTime = 1;

bool GameButtonsController::IsTouchable() {
  float now = static_cast<float>(engine::GameTime());
  if (_time > now) return false;
  _time = now + _deltaTime;
  return true;
}

}  // namespace game
