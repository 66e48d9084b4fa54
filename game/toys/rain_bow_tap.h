// A tappable part of the rainbow: every tap is announced to whoever listens
// (the button dispatcher cancels its pending follow-up).
#pragma once

#include "engine/core/component.h"
#include "game/base/game_state.h"

namespace game {

class RainBowTap : public engine::Component {
 public:
  /// Raised once per tap on any rainbow object; outlives them all.
  static StateEvent<> OnRainBowTap;

  void OnMouseDown() override;

  static void RegisterKind();
};

}  // namespace game
