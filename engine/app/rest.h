// The toy's rest when nobody plays: after the set seconds of game time
// without a press or a key, every sound fades out over kSettleSeconds, then
// stops, the sound device lets its output go, the screen saver is let in
// again and frames hold still (the clock moves, nothing else runs or is
// drawn; the window loop stops drawing and waits for an event). The first press or key wakes it in the frame it
// arrives: the looping sounds it stopped start again, frames run as before,
// and that press reaches the screen it left as any other.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

class AudioSource;

class Rest : public System {
 public:
  enum class State { Awake, Settling, Resting };
  /// How long the sounds fade before the toy rests.
  static constexpr double kSettleSeconds = 1.5;

  explicit Rest(Engine& engine) : _engine(engine) {}

  /// Seconds without a press before the rest begins; 0 (the default) never rests.
  void SetAfter(double seconds) { _after = seconds; }
  double After() const { return _after; }
  State Current() const { return _state; }
  /// Whether frames hold still: the window loop may wait for an event.
  bool Resting() const { return _state == State::Resting; }

  /// Raised when the sounds begin to fade, and when a press ends the rest
  /// (or the fade before it).
  Event<> OnRest;
  Event<> OnWake;

  /// Runs first in the input phase, so a waking press is routed in its own frame.
  void Step() override;

 private:
  struct Stopped {
    Ref<AudioSource> source;
    float volume = 0;
  };
  void Settle();
  void Sleep();
  void Wake();

  Engine& _engine;
  double _after = 0;
  double _lastTouch = 0;
  double _settledAt = 0;
  State _state = State::Awake;
  bool _screenWasKept = false;
  std::vector<Stopped> _faded;  // the sounds playing when it settled, at their volumes then
};

/// Adds a Rest at Phase::Input; install it before the input router.
Rest& InstallRest(Engine& engine);
/// The current engine's Rest, or nullptr.
Rest* CurrentRest();

}  // namespace engine
