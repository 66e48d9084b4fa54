// Runs every tween and sequence of an engine at Phase::Tweens, on game time,
// and finds them by target to complete or kill them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace detail {
class Tweener;
}

class TweenManager : public System {
 public:
  TweenManager();
  ~TweenManager() override;

  /// Steps every running tween in the order they were made. Tweens made
  /// during this step (by callbacks) take their first step in the next frame.
  void Step() override;

  /// Runs a tweener made by To or MakeSequence, its clock starting now.
  void Add(std::shared_ptr<detail::Tweener> tweener);

  /// Jumps every tween on `target` that is running now to its end values,
  /// running OnUpdate and OnComplete when `withCallbacks`; tweens that those
  /// callbacks start keep running. Endless tweens are left running. Returns
  /// how many completed.
  int CompleteTweens(const TweenTarget& target, bool withCallbacks);
  /// Stops every tween on `target` without callbacks; returns how many.
  int KillTweens(const TweenTarget& target);

  /// Tweens and sequences that have not ended yet (the parts of a sequence
  /// count as their sequence).
  size_t RunningCount() const;
  /// Whether a tween or sequence that will end is running (endless loops,
  /// such as a button's pulse, never end).
  bool AnyEnding() const;

 private:
  template <class F>
  int ForEachOn(const TweenTarget& target, F&& act);

  std::vector<std::shared_ptr<detail::Tweener>> _tweens;
};

/// Adds the tween manager to `engine` at Phase::Tweens (once).
TweenManager& InstallTweens(Engine& engine);
/// The current engine's tween manager, installed on first use if the
/// program has not installed it.
TweenManager& Tweens();

/// Shorthands for Tweens().CompleteTweens and Tweens().KillTweens.
int CompleteTweens(const TweenTarget& target, bool withCallbacks);
int KillTweens(const TweenTarget& target);

}  // namespace engine
