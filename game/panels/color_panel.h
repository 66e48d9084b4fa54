// The colour panel: nine colour buttons that name the colour, show its
// scenery and dress the character in it, a rainbow button that brings out
// the rainbow with a looping song, and two rainbow tunes after which the
// rainbow fades away again.
#pragma once

#include "game/panels/panel_context.h"
#include "game/screens/panel_registry.h"

namespace game {

class ColorPanelHandler : public PanelHandler {
 public:
  explicit ColorPanelHandler(PanelContext& context) : PanelHandler(kColorPanel, context) {}

  /// Button `index` (0 to 11) when the touch throttle admits it: a reset,
  /// the character happy and the level's music on (music that plays on is
  /// not restarted), then the button's colour, rainbow or rainbow tune.
  void Press(int index) override;
  /// Nothing: its sounds play on its level's music player, which the level
  /// and the next press look after.
  void Reset() override {}
};

}  // namespace game
