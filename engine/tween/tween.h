// Tweens: a value of a target (a float, colour or vector reached through a
// getter and a setter) carried to an end value over seconds of game time,
// with an ease, loops and callbacks. A Tween is a cheap shared handle; the
// tween runs in the TweenManager whether or not a handle is kept.
//
//   engine::To(image, [&] { return image.Color(); },
//              [&](engine::Color c) { image.SetColor(c); }, endColor, 0.5f)
//       .SetEase(engine::Ease::Linear)
//       .SetLoops(-1, engine::LoopType::Yoyo);
//
// Timing: a tween's clock starts at the game time of the frame it was made
// in. It reads its start value in the first tween phase after it was made
// (the same frame's when made before the tween phase: in Start, Update, a
// routine or an input handler; the next frame's when made later, e.g. in a
// tween callback). A 0.5 s tween made at game time t lands exactly on its
// end value, and runs OnComplete, in the first frame whose game time
// reaches t + 0.5.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace detail {
class Tweener;
}

enum class LoopType { Restart, Yoyo };

/// What tweens and sequences share: stopping, completing and awaiting.
/// An empty handle does nothing and counts as finished.
class TweenHandle {
 public:
  /// Stops it where it is; no callback runs.
  void Kill();
  /// Jumps to the end values now, running OnUpdate and OnComplete when
  /// `withCallbacks`. A tween with endless loops is left running.
  void Complete(bool withCallbacks = true);
  /// True until it completes, is killed or its target dies.
  bool IsRunning() const;
  bool IsComplete() const;
  /// For routines: `co_await tween.Wait();` resumes in the first routine
  /// step after the tween completed, was killed or lost its target.
  WaitUntil Wait() const;

 protected:
  friend class Sequence;

  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::Tweener> tweener) : _tweener(std::move(tweener)) {}

  std::shared_ptr<detail::Tweener> _tweener;
};

class Tween : public TweenHandle {
 public:
  Tween() = default;
  /// Made by To; the tweener already runs in the manager.
  explicit Tween(std::shared_ptr<detail::Tweener> tweener) : TweenHandle(std::move(tweener)) {}

  /// The default is Ease::OutQuad.
  Tween& SetEase(Ease ease);
  /// Plays it `count` times (-1 or any negative: endless; 0 counts as 1);
  /// Yoyo plays every second loop backwards.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Waits `seconds` after its start before reading the start value; set it
  /// before the tween's first step.
  Tween& SetDelay(float seconds);
  /// Runs after every change of the value, the last one included.
  Tween& OnUpdate(std::function<void()> callback);
  /// Runs once when it reaches its end (not when killed or its target died).
  Tween& OnComplete(std::function<void()> callback);
};

template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Color> || std::same_as<T, Vector2> || std::same_as<T, Vector3>;

/// Tweens the value that `getter` reads and `setter` writes, on `target`, to
/// `end` over `seconds` of game time (negative or NaN: 0, with a log line).
/// The tween ends quietly, without callbacks, once `target` dies; getter and
/// setter are only called while it lives. A getter or setter that throws is
/// logged and ends the tween.
template <Tweenable T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float seconds);

}  // namespace engine
