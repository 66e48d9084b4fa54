// The trombone's action: kept so scenes may carry it; it does nothing yet.
#pragma once

#include "game/toys/action_script.h"

namespace game {

class TromboneAction : public ActionScript {
 public:
  void Action() override {}

  static void RegisterKind();
};

}  // namespace game
