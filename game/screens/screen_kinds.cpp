/*
 * Hands registration over to each class's own RegisterKind, which keeps a kind's name, fields and
 * operations beside the class they describe. It has to run before a scene that uses these kinds is
 * loaded. A new screen or toy component needs both its include and a call in the list below.
 */
#include "game/screens/screen_kinds.h"

#include "game/screens/base_view.h"
#include "game/screens/image_loader.h"
#include "game/screens/levels_settings.h"
#include "game/screens/menu_controller.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/sorting_layer_settings.h"
#include "game/screens/swipe_script.h"
#include "game/toys/ball.h"
#include "game/toys/ball_pool.h"
#include "game/toys/chimera.h"
#include "game/toys/clouds_animaton.h"
#include "game/toys/pop_balloons.h"
#include "game/toys/rain_bow_tap.h"
#include "game/toys/scroll_buttons.h"
#include "game/toys/trombone_action.h"

namespace game {

void RegisterScreenAndToyKinds() {
  LevelsSettings::RegisterKind();
  SceneSwitcher::RegisterKind();
  SwipeScript::RegisterKind();
  ImageLoader::RegisterKind();
  MenuController::RegisterKind();
  BaseView::RegisterKind();
  SortingLayerSettings::RegisterKind();
  Ball::RegisterKind();
  BallPool::RegisterKind();
  CloudsAnimaton::RegisterKind();
  ScrollButtons::RegisterKind();
  PopBalloons::RegisterKind();
  RainBowTap::RegisterKind();
  Chimera::RegisterKind();
  TromboneAction::RegisterKind();
}

}  // namespace game
