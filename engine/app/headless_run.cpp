#include "engine/app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/audio_log_file.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/monkey.h"
#include "engine/app/motion.h"
#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
// Used when --seconds is absent and nothing is scripted or captured later than time 0.
constexpr double kDefaultSeconds = 10;
// A scripted hold's finger, apart from the taps' (0), so a tap during a hold lets nothing go.
constexpr int kHoldPointer = 1;

/// Queues one scripted action for the coming frame; false (with the message
/// on stderr) when its target can't be found.
bool Feed(Engine& engine, const ScriptAction& action, const AppOptions& options) {
  // May be null; actions that look up a target then count it as not found, while TapAt and Key
  // work without a router.
  InputRouter* router = CurrentInputRouter();
  auto missing = [&](const char* what) {
    std::fprintf(stderr, "%s: %s:%d: %s '%s' to be found at %.3f s\n", Log::ProgramName().c_str(),
                 options.script.string().c_str(), action.line, what, Shown(action.target).c_str(), action.seconds);
    return false;
  };
  switch (action.kind) {
    case ScriptActionKind::TapAt: engine.Input().Tap({action.x, action.y}); return true;
    case ScriptActionKind::Tap: {
      std::optional<Vector2> point = router ? router->FindTapPoint(action.target) : std::nullopt;
      if (!point) return missing("no active object on the view");
      engine.Input().Tap(*point);
      return true;
    }
    case ScriptActionKind::Slide: {
      std::optional<Vector2> point = router ? router->FindSlidePoint(action.target, action.value) : std::nullopt;
      if (!point) return missing("no active slider on the view");
      // A slide is one tap at the point the router gives for the value, not a drag towards it.
      engine.Input().Tap(*point);
      return true;
    }
    case ScriptActionKind::Press: {
      std::optional<Vector2> point = router ? router->FindTapPoint(action.target) : std::nullopt;
      if (!point) return missing("no active object on the view");
      engine.Input().Push({PointerPhase::Press, *point, kHoldPointer});
      return true;
    }
    case ScriptActionKind::Release: {
      // Where the press was, if that is still found; anywhere else lets go without a click.
      std::optional<Vector2> point = router ? router->FindTapPoint(action.target) : std::nullopt;
      // A missing target is no failure here, unlike in the other named actions: the finger has to
      // come up even if the object has gone since the press.
      engine.Input().Push({PointerPhase::Release, point.value_or(Vector2{-1, -1}), kHoldPointer});
      return true;
    }
    case ScriptActionKind::Key:
      engine.Input().Push(KeyEvent{action.target, true});
      engine.Input().Push(KeyEvent{action.target, false});
      return true;
  }
  return true;
}

// An explicit --seconds wins, even over later actions. Otherwise the run ends a second after the
// latest event: a last action at 4 s and a screenshot at 6.5 s give 7.5 s. Only the last action is
// looked at, which relies on their time order; the screenshots are scanned because they may come
// in any order.
double RunLength(const AppOptions& options, const std::vector<ScriptAction>& actions) {
  if (options.seconds) return *options.seconds;
  double last = 0;
  if (!actions.empty()) last = actions.back().seconds;
  for (const ScreenshotRequest& shot : options.screenshots) last = std::max(last, shot.seconds);
  return last > 0 ? last + 1 : kDefaultSeconds;
}

}  // namespace

int RunHeadless(Engine& engine, SoftwareBackend& surface, const AppOptions& options, const GameDescription& game) {
  std::vector<ScriptAction> actions;
  if (!options.script.empty()) {
    Parsed<std::vector<ScriptAction>> script = ReadScript(options.script);
    if (!script) {
      std::fprintf(stderr, "%s: %s\n", Log::ProgramName().c_str(), script.error.c_str());
      return 2;
    }
    actions = *script;
  }
  AudioLogFile audioLog;
  if (!audioLog.Open(options.audioLog)) return 2;
  std::vector<ScreenshotRequest> shots = options.screenshots;
  std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });

  const double length = RunLength(options, actions);
  if (!shots.empty() && options.seconds && shots.back().seconds > length + 1e-9) {
    std::fprintf(stderr, "%s: --screenshot %s at %g s is after the run's end at %g s\n", Log::ProgramName().c_str(),
                 shots.back().file.string().c_str(), shots.back().seconds, length);
    return 2;
  }
  std::optional<Monkey> monkey;
  if (options.monkey) {
    monkey.emplace(options.seed.value_or(1), *options.monkey, game.monkey, game.checkInvariants, audioLog.IsOpen());
  }
  size_t nextAction = 0, nextShot = 0;
  RenderSystem* render = FindRenderSystem();
  if (options.keptPicture) surface.SetKeepsPictures(true);
  // With a kept picture, game time is the pacer's clock, and a frame is
  // drawn when the pacing would start one.
  FramePacer pacer;
  double nextPaced = 0;
  int status = 0;
  double at = 0;
  for (uint64_t frame = 0;; ++frame) {
    // Frame k runs at game time k/60; what is due by then goes into it.
    at = static_cast<double>(frame) * kFrame;
    if (monkey ? monkey->Finished(at) || (options.seconds && at > length + 1e-9) : at > length + 1e-9) break;
    while (nextAction < actions.size() && actions[nextAction].seconds <= at + 1e-9) {
      if (!Feed(engine, actions[nextAction++], options)) return 3;
    }
    if (monkey) monkey->Feed(engine, at);
    const bool saved = nextShot < shots.size() && shots[nextShot].seconds <= at + 1e-9;
    bool drawn = saved;  // else nothing looks at the frame
    if (options.keptPicture) {
      // A touch starts a frame at once, as it cuts a window's rest short.
      if (engine.Input().Pending()) pacer.Touched(at);
      drawn = drawn || engine.Input().Pending() || at >= nextPaced - 1e-9;
    }
    if (render) render->SetDrawing(drawn);
    engine.RunFrame(frame == 0 ? 0.0f : static_cast<float>(kFrame));
    if (options.keptPicture) {
      pacer.SetReacting(ReactionPlays(engine), at);
      if (drawn) nextPaced = at + pacer.Interval(at);
    }
    while (nextShot < shots.size() && shots[nextShot].seconds <= at + 1e-9) {
      if (!surface.SavePng(shots[nextShot].file)) status = 2;
      ++nextShot;
    }
    if (std::string broken = monkey ? monkey->AfterFrame(engine) : ""; !broken.empty()) {
      std::fprintf(stderr, "%s: monkey: at %.3f s, after %d actions: %s\n", Log::ProgramName().c_str(), at,
                   monkey->Played(), broken.c_str());
      status = 4;
      break;
    }
    if (engine.QuitRequested()) break;
  }
  if (monkey && status != 4) std::printf("%s: %s\n", Log::ProgramName().c_str(), monkey->Summary(at).c_str());
  if (!audioLog.Write(engine)) status = 2;
  return status;
}

}  // namespace engine
