// The animal panel: twelve animals, each named by a voice while its item is
// shown, then making its sound and acting. Items 0 and 2 hold several
// animals, of which only the pressed one is made visible.
#pragma once

#include "game/panels/panel_context.h"
#include "game/screens/panel_registry.h"

namespace game {

class AnimalPanelHandler : public PanelHandler {
 public:
  explicit AnimalPanelHandler(PanelContext& context) : PanelHandler(kAnimalPanel, context) {}

  /// Button `index` when the touch throttle admits it: a reset, then for 0
  /// to 11 the animal's name, and its sound and action as the follow-up.
  void Press(int index) override;
  /// Stops the animal sounds.
  void Reset() override;
};

}  // namespace game
