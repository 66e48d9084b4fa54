// A sequence runs tweens one after another (or together with the one
// appended before, with Join) on one clock, so each part starts exactly
// where the part before it ended, even between frames.
//
//   engine::MakeSequence()
//       .Append(engine::MoveY(note, y + 0.5f, 0.5f))
//       .Append(engine::MoveY(note, y, 0.5f))
//       .OnComplete([] { ... });
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  /// Made by MakeSequence; the sequence already runs in the manager.
  explicit Sequence(std::shared_ptr<detail::Tweener> tweener) : TweenHandle(std::move(tweener)) {}

  /// Runs `part` (a tween or a sequence that has not taken a step yet)
  /// after everything appended so far. Parts are added before the
  /// sequence's first step; anything else is logged and ignored.
  Sequence& Append(const TweenHandle& part);
  /// Runs `part` from the start of the last appended part, alongside it.
  Sequence& Join(const TweenHandle& part);
  /// Leaves `seconds` of nothing after everything appended so far.
  Sequence& AppendInterval(float seconds);
  Sequence& SetDelay(float seconds);
  /// Runs once when every part has ended.
  Sequence& OnComplete(std::function<void()> callback);
};

/// A new, empty sequence whose clock starts now, in the current engine.
/// A sequence is found by the targets of its parts: CompleteTweens and
/// KillTweens on one of them complete or kill the whole sequence. A part
/// whose target dies is skipped; the others keep their times.
Sequence MakeSequence();

}  // namespace engine
