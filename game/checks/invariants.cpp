/*
 * Watches the running game for broken rules and reports the first one found as a line of text, or
 * an empty string. Each check first finds the game screen, then tests the levels, the carousel and
 * the idle prompt in that order. Some rules compare against the past: the prompt's last due time
 * and the place where the shown panel was first measured are kept between calls and dropped when a
 * new screen is found. The check therefore has to run once per frame, after the frame's updates
 * and while the audio journal still holds that frame's sounds.
 */
#include "game/checks/invariants.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/panels/game_buttons_controller.h"
#include "game/screens/levels_settings.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/swipe_script.h"

namespace game {
namespace {

/// Whether `due` is where PostponePrompt puts it after a sound of `length`
/// seconds started at `now`, within the rounding of a float game time.
bool PostponedBy(float due, float now, float length, float wait) {
  const float expected = now + length + wait;
  // Allows four float steps at the size of `due` plus 0.1 ms. Near 1000 s one step is about
  // 0.00006 s, so the tolerance there is about 0.00034 s.
  const float tolerance = 4 * (std::nextafter(std::fabs(due), INFINITY) - std::fabs(due)) + 1e-4f;
  return std::fabs(due - expected) <= tolerance;
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

std::optional<Invariants::Screen> Invariants::FindScreen() {
  // The search runs only while no levels object is held, so the usual frame skips the walk over
  // the scene's roots.
  if (!_levels) {
    engine::Scene& scene = engine::Engine::Current().Scenes().ActiveScene();
    for (size_t i = 0; i < scene.RootCount() && !_levels; ++i) {
      if (auto* levels = scene.Root(i).GetComponentInChildren<LevelsSettings>()) {
        _levels = levels;
        // The due time and the panel's place belong to the screen before; kept, they would make
        // the new screen look broken.
        _lastDue.reset();
        _shownAt.reset();
      }
    }
    if (!_levels) return std::nullopt;
  }
  engine::SceneObject& controller = _levels->Object();
  Screen screen{_levels.Get(), controller.GetComponent<SwipeScript>(), controller.GetComponent<GameButtonsController>(),
                controller.GetComponent<SceneSwitcher>()};
  // Until the switcher has started the game, the levels and panels are still being set up.
  if (!screen.carousel || !screen.dispatcher || !screen.carousel->CurrentPanel ||
      screen.carousel->GetCurrentIndex() < 0 || !screen.levels->Curent()) {
    // Past this point the checks may dereference the carousel, dispatcher, shown panel and current
    // level and cast the index to size_t. The switcher may still be null and is tested where it is
    // used.
    return std::nullopt;
  }
  return screen;
}

std::string Invariants::Check() {
  std::optional<Screen> screen = FindScreen();
  if (!screen) return {};
  std::string broken = CheckLevels(*screen->levels);
  // A failed check skips the later ones, so the message kept is the first in this order.
  if (broken.empty()) broken = CheckCarousel(*screen);
  if (broken.empty()) broken = CheckPrompt(*screen->dispatcher);
  return broken;
}

std::string Invariants::CheckLevels(LevelsSettings& levels) const {
  std::vector<size_t> enabled;
  for (size_t i = 0; i < levels.Levels.size(); ++i) {
    const Level& level = levels.Levels[i];
    if (level.IsEnable()) enabled.push_back(i);
    if (!level.LevelObject) continue;
    const engine::SceneObject& root = level.LevelObject->Object();
    std::vector<std::string> shown;
    for (size_t k = 0; k < root.ChildCount(); ++k) {
      if (root.Child(k).ActiveSelf()) shown.push_back(root.Child(k).Name());
    }
    if (shown.size() > 1) {
      return fmt::format("level {} shows {} items at once ({})", i, shown.size(), fmt::join(shown, ", "));
    }
  }
  if (enabled.size() > 1)
    return fmt::format("{} levels are enabled at once ({})", enabled.size(), fmt::join(enabled, ", "));
  // Compares addresses, not contents: the enabled level must be the very element of `Levels` that
  // is current. No enabled level at all is accepted.
  if (enabled.size() == 1 && &levels.Levels[enabled[0]] != levels.Curent()) {
    return fmt::format("level {} is enabled but another is current", enabled[0]);
  }
  return {};
}

std::string Invariants::CheckCarousel(const Screen& screen) {
  SwipeScript& carousel = *screen.carousel;
  // During a slide the strip and panels are between their resting places, so nothing here could
  // hold yet.
  if (!carousel.doSwipe) return {};
  const int shown = carousel.GetCurrentIndex();
  std::vector<Level>& levels = screen.levels->Levels;
  const std::string& name = carousel.CurrentPanel->Object().Name();
  if (static_cast<size_t>(shown) >= levels.size() || &levels[static_cast<size_t>(shown)] != screen.levels->Curent()) {
    return fmt::format("no slide runs and panel {} ('{}') is shown, but its level is not the current one", shown, name);
  }

  auto* container = carousel.GamePanels ? carousel.GamePanels->GetComponent<engine::RectTransform>() : nullptr;
  if (!container) return {};
  std::vector<float> xs;
  for (engine::RectTransform* panel : carousel.GamePanels->GetComponentsInChildren<engine::RectTransform>()) {
    if (panel->Object().CompareTag("Panel")) xs.push_back(panel->GetTransform().LocalPosition().x);
  }
  // Wrapping can leave the panels in another order than their positions, so they are sorted first:
  // 800, 1600, 0 becomes 0, 800, 1600, with gaps of 800.
  std::sort(xs.begin(), xs.end());
  for (size_t i = 1; i < xs.size(); ++i) {
    if (!Near(xs[i] - xs[i - 1], SwipeScript::kSpacing, kStripTolerance)) {
      return fmt::format("the panels are not {} apart: x {}", SwipeScript::kSpacing, fmt::join(xs, ", "));
    }
  }
  const float shownX = carousel.CurrentPanel->GetTransform().LocalPosition().x;
  const float stripX = container->AnchoredPosition().x;
  // The strip has to cancel the shown panel's own offset: a panel at x 1600 needs the strip at
  // -1600.
  if (!Near(stripX, -shownX, kStripTolerance)) {
    return fmt::format("the strip stopped at x {} but the shown panel '{}' lies at x {}", stripX, name, shownX);
  }

  // Where the shown panel appears, once the phone has grown to its full size.
  if (!screen.switcher || !screen.switcher->Game) return {};
  const engine::Vector3 scale = screen.switcher->Game->GetTransform().LocalScale();
  engine::Canvas* canvas = carousel.CurrentPanel->GetCanvas();
  if (!canvas || scale.x != 1 || scale.y != 1) return {};
  canvas->Rebuild();
  const engine::Rect rect = carousel.CurrentPanel->ScreenRect();
  // The first full-size measurement becomes the reference for as long as this screen lasts, so
  // that first comparison passes by itself.
  if (!_shownAt) _shownAt = rect;
  if (!Near(rect.min.x, _shownAt->min.x, kPixelTolerance) || !Near(rect.min.y, _shownAt->min.y, kPixelTolerance) ||
      !Near(rect.size.x, _shownAt->size.x, kPixelTolerance) || !Near(rect.size.y, _shownAt->size.y, kPixelTolerance)) {
    return fmt::format("the shown panel '{}' is drawn at ({}, {}) size ({}, {}), not at ({}, {}) size ({}, {})", name,
                       rect.min.x, rect.min.y, rect.size.x, rect.size.y, _shownAt->min.x, _shownAt->min.y,
                       _shownAt->size.x, _shownAt->size.y);
  }
  return {};
}

std::string Invariants::CheckPrompt(GameButtonsController& dispatcher) {
  if (!SceneSwitcher::IsPlay) return {};
  if (!dispatcher.IsActiveAndEnabled()) return "the button dispatcher is not running, so the idle prompt never comes";
  const float now = static_cast<float>(engine::GameTime());
  const float due = dispatcher.CurrentWaitTime();
  // The frame that starts the game sets IsPlay after the dispatcher's
  // update; from the next one on, every update sees whether the prompt is due.
  if (!_lastDue) {
    _lastDue = due;
    return {};
  }
  if (due < now) return fmt::format("the idle prompt is late: due at {:.3f} s, now {:.3f} s", due, now);
  if (due != *_lastDue) {
    // Tries a plain postponement first, with no sound: at 20 s with a wait of 13 s the prompt must
    // be due at 33 s. A 2 s sound started now would make it 35 s.
    bool explained = PostponedBy(due, now, 0, dispatcher.WaitTime);
    // Sounds started in this frame, also those that something stopped again
    // before the frame ended (a number tune cut off by an earlier tune's restore).
    if (auto* audio = engine::Engine::Current().FindSystem<engine::AudioSystem>()) {
      const std::vector<engine::AudioJournalEntry>& heard = audio->Journal().Entries();
      // Walks back from the newest entry and stops at the first one from another time, which
      // relies on the journal being in time order and keeps the scan to this frame.
      for (auto e = heard.rbegin(); e != heard.rend() && e->time == engine::GameTime() && !explained; ++e) {
        if (e->event != engine::AudioEvent::Start) continue;
        // The clip is held by its source, so this finds it without decoding.
        std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(e->clip);
        explained = clip && PostponedBy(due, now, clip->Length(), dispatcher.WaitTime);
      }
    }
    if (!explained) {
      return fmt::format(
          "the idle prompt moved to {:.3f} s at {:.3f} s: neither {} s from now nor {} s after the end "
          "of a sound started now",
          due, now, dispatcher.WaitTime, dispatcher.WaitTime);
    }
  }
  // An unexplained move returns before this line, so the next check still compares against the old
  // due time.
  _lastDue = due;
  return {};
}

std::function<std::string()> InvariantChecker() {
  // std::function needs a copyable callable; through the shared pointer its copies all use one
  // Invariants and its memory of earlier frames.
  auto invariants = std::make_shared<Invariants>();
  return [invariants] { return invariants->Check(); };
}

}  // namespace game
