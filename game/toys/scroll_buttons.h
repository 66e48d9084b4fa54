// A button that pulses for ever: its scale and its image's colour swing back
// and forth between its starting look and a larger, SecondColor look.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class ScrollButtons : public engine::Component {
 public:
  bool SyncFlag = false;      // start at the far end of the pulse and swing back
  float SpeedTime = 0;        // seconds of one half-cycle
  float ScaleKof = 1;         // the far end's factor on the starting local scale
  engine::Color FirstColor;   // the near end's colour when SyncFlag is set
  engine::Color SecondColor;  // the far end's colour

  void Start() override;

  static void RegisterKind();
};

}  // namespace game
