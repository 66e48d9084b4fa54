// A tappable balloon: a tap pops it with a sound and restarts the animation
// of its parent (which flies the balloons).
#pragma once

#include "engine/core/component.h"

namespace game {

class PopBalloons : public engine::Component {
 public:
  /// Plays PopBalloon and rebinds the parent's animator; a balloon without a
  /// parent animator only pops (logged).
  void OnMouseDown() override;

  static void RegisterKind();
};

}  // namespace game
