// ToyPhone: a toy phone for toddlers. Opens the menu scene in a window, or
// runs headless for tests and screenshots (toyphone --help).
#include <cstdio>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/app/window_run.h"
#include "game/game_kinds.h"

int main(int argc, char** argv) {
  const int status = engine::RunFromCommandLine(argc, argv, game::Description());
  // Everything is on disk by now; a sound server still closing the device
  // is not waited for.
  if (engine::SoundStillClosing()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
