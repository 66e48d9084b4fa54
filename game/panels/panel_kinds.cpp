/*
 * Forwards the one start-up call to the button dispatcher's own registration.
 */
#include "game/panels/panel_kinds.h"

#include "game/panels/game_buttons_controller.h"

namespace game {

void RegisterPanelKinds() { GameButtonsController::RegisterKind(); }

}  // namespace game
