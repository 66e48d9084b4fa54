// The real game screen, "Scene" from the built resources, in a headless
// engine wired as the program wires it; tests press its objects through the
// input queue, as a finger would, and ask the game's invariant checker.
// Without built scenes (a build without content) the tests are skipped.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/checks/invariants.h"
#include "support/headless_game.h"

namespace test {

class GameScreenRun : public HeadlessGame {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  /// Loads the game screen and runs until its cover has lifted.
  void SetUp() override;

  /// Where a tap reaches the active object whose path ends with `name`.
  engine::Vector2 TapPoint(const std::string& name);
  /// Queues a press and a release at `point` for the next frame.
  void Tap(engine::Vector2 point);
  void Tap(const std::string& name) { Tap(TapPoint(name)); }
  /// Runs frames of 1/60 s for `seconds`, checking the invariants after
  /// each; returns the first broken one ("" when all held).
  std::string Play(double seconds);

  game::Invariants invariants;
};

}  // namespace test
