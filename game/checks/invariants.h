// What must hold on the game screen after every frame, whatever a child
// presses: the monkey run (--monkey) checks it after each of its frames. On
// the menu, and on a game screen before its panels are up, nothing is
// checked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/rect.h"

namespace game {

class GameButtonsController;
class LevelsSettings;
class SceneSwitcher;
class SwipeScript;

class Invariants {
 public:
  /// How far (view pixels) the shown panel may stray from where it first
  /// stood, and (canvas units) the strip from its 800-unit spacing.
  static constexpr float kPixelTolerance = 0.5f;
  static constexpr float kStripTolerance = 0.01f;

  /// "" while everything holds; else one line naming the first invariant
  /// broken, with the values that broke it:
  /// - at most one level is enabled, and it is the current one;
  /// - no level shows two items at once;
  /// - when no slide runs, the current level is the shown panel's, the
  ///   panels lie 800 apart, and the shown panel sits where it stood when
  ///   the screen started (the strip stays aligned, however far it wrapped);
  /// - the idle prompt is never late: its due time is never in the past
  ///   while the game plays, and it moves only to 13 s after now (a prompt)
  ///   or to 13 s after the end of a sound started in this frame (as the
  ///   audio journal tells, so the checker must run before it is emptied).
  std::string Check();

 private:
  struct Screen {
    LevelsSettings* levels;
    SwipeScript* carousel;
    GameButtonsController* dispatcher;
    SceneSwitcher* switcher;
  };
  std::optional<Screen> FindScreen();
  std::string CheckLevels(LevelsSettings& levels) const;
  std::string CheckCarousel(const Screen& screen);
  std::string CheckPrompt(GameButtonsController& dispatcher);

  engine::Ref<LevelsSettings> _levels;   // of the game screen last seen
  std::optional<float> _lastDue;         // the prompt's due time after the last frame
  std::optional<engine::Rect> _shownAt;  // where the shown panel stood first
};

/// The checker the program hands to the monkey: one Invariants for the run.
std::function<std::string()> InvariantChecker();

}  // namespace game
