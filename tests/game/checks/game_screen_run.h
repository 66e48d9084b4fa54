// The real game screen, "Scene" from the built resources, in a headless
// engine wired as the program wires it; tests press its objects through the
// input queue, as a finger would, and ask the game's invariant checker.
// Without built scenes (a build without content) the tests are skipped.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/checks/invariants.h"
#include "support/headless_game.h"

namespace test {

/// A copy of the resource tree `from` made of links, without the file
/// `skip` (a path relative to `from`), in `to`.
void LinkTree(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& skip);

class GameScreenRun : public HeadlessGame {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  /// Loads the game screen from Resources() and runs until its cover has lifted.
  void SetUp() override;
  /// The resource root; empty: the built resources.
  virtual std::filesystem::path Resources() const { return {}; }

  /// The component of kind T in the game screen (on its game controller).
  template <class T>
  T& Find() {
    engine::Scene& scene = engine.Scenes().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      if (T* found = scene.Root(i).GetComponentInChildren<T>()) return *found;
    }
    throw std::runtime_error("the game screen has no such component");
  }
  /// Presses the right arrow until the carousel shows `panel`.
  void GoTo(const std::string& panel);

  /// Where a tap reaches the active object named `name` that is on screen
  /// (of the panel shown, for a "ButtonN").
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
