/*
 * Holds the life cycle shared by tweens and sequences: running, then completed or killed, with no
 * way back. Subclasses supply the length, the liveness and what to show.
 */
#include "engine/tween/tweener.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine::detail {

bool Tweener::AdvanceTo(double time) {
  if (!Running()) return false;
  if (!Alive()) {
    Kill();
    return false;
  }
  double local = time - _delay;
  // Still in the delay, so the start value is not read yet.
  if (local < 0) return true;
  if (!EnsureBegun()) return false;
  if (local + kTimeEpsilon >= Length()) {
    Complete(true);
    return false;
  }
  Show(local);
  return Running();
}

bool Tweener::Complete(bool withCallbacks) {
  if (!Running()) return false;
  if (!Alive()) {
    Kill();
    return false;
  }
  // An endless tweener is refused before it begins, so this call leaves it untouched.
  if (std::isinf(Length()) || !EnsureBegun()) return false;
  // Completed before any callback runs, so a callback that completes or
  // kills this tweener again finds it finished.
  _state = State::Completed;
  ShowEnd(withCallbacks);
  // Moved out so the callback and its captures are released after this call, run or not.
  std::function<void()> callback = std::move(_onComplete);
  if (withCallbacks && callback) Guard(callback, [] { return "tween OnComplete"; });
  return true;
}

void Tweener::Kill() {
  if (!Running()) return;
  _state = State::Killed;
  _onComplete = nullptr;
  OnKilled();
}

void Tweener::SetDelay(float seconds) {
  if (_begun) {
    Log::Warning("a tween's delay was set after it started; ignored");
    return;
  }
  _delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

bool Tweener::EnsureBegun() {
  if (_begun) return true;
  // Set before Begin so that a getter which re-enters this tweener can't start it twice.
  _begun = true;
  if (Begin()) return true;
  Kill();
  return false;
}

}  // namespace engine::detail
