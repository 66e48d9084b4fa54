/*
 * Combines the wind-down flag with the engine's rest state; without a Rest, the flag decides.
 */
#include "game/base/screen_hush.h"

#include "engine/app/rest.h"

namespace game {

StateValue<bool> ScreenHush::Sleeping(false);

bool ScreenHush::Hushes() {
  const engine::Rest* rest = engine::CurrentRest();
  return Sleeping || (rest && rest->Current() != engine::Rest::State::Awake);
}

}  // namespace game
