/*
 * Lays tweeners out on one clock and steps them from it. Adding a part stores it with an offset in
 * seconds from the sequence's start, and a step hands the parts the sequence's time minus their
 * offset. The layout is closed once the sequence has begun, so the part list can't grow while Show
 * or ShowEnd loops over it. The Sequence calls forward to the shared tweener and do nothing on an
 * empty handle.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweener.h"

namespace engine {
namespace detail {

class SequenceTweener final : public Tweener {
 public:
  void Add(const std::shared_ptr<Tweener>& part, bool join) {
    if (!part) return;
    if (HasBegun() || !Running()) {
      Log::Warning("a part was added to a sequence that has already started; ignored");
      return;
    }
    // IsRunning also covers the target, so a part whose target is already dead is refused here
    // too.
    if (part.get() == this || part->nested || part->HasBegun() || !part->IsRunning()) {
      Log::Warning("a sequence was given a part that has already started or belongs elsewhere; ignored");
      return;
    }
    // The manager drops nested tweeners at its next sweep; from then on _parts keeps the part
    // alive.
    part->nested = true;
    // After Append of 0.5 s, a Join of 0.8 s also gets offset 0 and moves _end to 0.8, where the
    // next Append starts. Span is read once, so the part's delay and loops must be set before it
    // is added.
    double offset = join ? _lastOffset : _end;
    _parts.push_back({part, offset});
    _lastOffset = offset;
    _end = std::max(_end, offset + part->Span());
  }

  void AddInterval(float seconds) {
    if (HasBegun() || !std::isfinite(seconds) || seconds <= 0) return;
    // A Join after the interval starts where the interval starts, not where it ends.
    _lastOffset = _end;
    _end += seconds;
  }

  bool Concerns(const void* key) const override {
    return std::any_of(_parts.begin(), _parts.end(),
                       [key](const Part& p) { return p.tweener->IsRunning() && p.tweener->Concerns(key); });
  }

 protected:
  double Length() const override { return _end; }
  // A sequence lives while one of its parts' targets does: one whose every
  // target is gone dies with them, its completion action unrun.
  bool Alive() const override {
    // An empty sequence must count as alive, as any_of over no parts is false and would kill it
    // before it could complete.
    return _parts.empty() ||
           std::any_of(_parts.begin(), _parts.end(), [](const Part& p) { return p.tweener->TargetAlive(); });
  }

  // Parts are stepped in the order they were added, so a part reads its
  // start value after the part before it has shown its end.
  void Show(double local) override {
    for (const Part& part : _parts) {
      // A negative time leaves the part waiting, and a part that has ended ignores the call.
      part.tweener->AdvanceTo(local - part.offset);
      // A part's callback may have killed or completed this sequence.
      if (!Running()) return;
    }
  }

  void ShowEnd(bool withCallbacks) override {
    for (const Part& part : _parts) part.tweener->Complete(withCallbacks);
  }

  void OnKilled() override {
    for (const Part& part : _parts) part.tweener->Kill();
  }

 private:
  struct Part {
    std::shared_ptr<Tweener> tweener;
    double offset;
  };
  std::vector<Part> _parts;
  double _end = 0;
  double _lastOffset = 0;
};

}  // namespace detail

namespace {

// The cast is unchecked: a non-empty Sequence must hold a SequenceTweener, as MakeSequence
// ensures.
detail::SequenceTweener* Inside(const std::shared_ptr<detail::Tweener>& tweener) {
  return static_cast<detail::SequenceTweener*>(tweener.get());
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& part) {
  if (_tweener) Inside(_tweener)->Add(part._tweener, false);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& part) {
  if (_tweener) Inside(_tweener)->Add(part._tweener, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (_tweener) Inside(_tweener)->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  if (_tweener) _tweener->SetDelay(seconds);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (_tweener) _tweener->SetOnComplete(std::move(callback));
  return *this;
}

Sequence MakeSequence() {
  auto tweener = std::make_shared<detail::SequenceTweener>();
  Tweens().Add(tweener);
  return Sequence(std::move(tweener));
}

}  // namespace engine
