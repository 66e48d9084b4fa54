// The clip the voice family's source holds: what a press on a speaking
// button was heard saying. The family keeps its source to itself.
#pragma once

#include <string>

#include "game/sound_families/voices_controller.h"

namespace test {

inline std::string PlayingVoice() {
  struct Expose : game::VoicesController {
    using VoicesController::Source;
  };
  return Expose::Source().Clip()->Name();
}

}  // namespace test
