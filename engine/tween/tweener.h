// The inside of a tween or a sequence: one object that is brought to a time
// since its start, says whether it still runs, and finishes itself when its
// target is gone. Only the tween module uses it; the game holds handles.
#pragma once

#include <functional>

namespace engine::detail {

/// A step that lands this close before a tween's end counts as reaching it,
/// so frames of 1/60 s end a 0.5 s tween on the 30th frame whatever the
/// rounding of the clock.
constexpr double kTimeEpsilon = 1e-5;

class Tweener {
 public:
  virtual ~Tweener() = default;

  /// Brings it to `time` seconds after its start (its delay included);
  /// returns whether it still runs. Reaching the end shows the end values
  /// and runs the completion callbacks.
  bool AdvanceTo(double time);
  /// Jumps to the end values, with OnUpdate and OnComplete when asked;
  /// returns whether it completed now. Endless loops never complete.
  bool Complete(bool withCallbacks);
  /// Stops it where it is, without callbacks.
  void Kill();

  /// True until it completes, is killed or its target dies.
  bool IsRunning() const { return _state == State::Running && Alive(); }
  bool IsComplete() const { return _state == State::Completed; }
  /// Whether what it animates still exists, finished or not.
  bool TargetAlive() const { return Alive(); }
  bool HasBegun() const { return _begun; }
  /// Delay plus length; infinite for endless loops.
  double Span() const { return _delay + Length(); }
  /// Whether it works on the target with this key (a sequence: whether one
  /// of its running parts does).
  virtual bool Concerns(const void* key) const = 0;

  void SetDelay(float seconds);
  void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

  /// A tweener run by the manager counts its time from here: the game time
  /// of the frame it was made in.
  double startTime = 0;
  /// Set once a sequence adopted it: from then on only the sequence steps it.
  bool nested = false;

 protected:
  bool Running() const { return _state == State::Running; }

  /// Seconds from the end of the delay to the end; infinite when endless.
  virtual double Length() const = 0;
  virtual bool Alive() const { return true; }
  /// Reads the start values, on the first step. False when that failed.
  virtual bool Begin() { return true; }
  /// Shows the state `local` seconds after the delay, 0 <= local < Length().
  virtual void Show(double local) = 0;
  virtual void ShowEnd(bool withCallbacks) = 0;
  virtual void OnKilled() {}

 private:
  enum class State { Running, Completed, Killed };
  bool EnsureBegun();

  State _state = State::Running;
  bool _begun = false;
  float _delay = 0;
  std::function<void()> _onComplete;
};

}  // namespace engine::detail
