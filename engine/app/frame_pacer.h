// How the windowed loop rests between frames. While the game is played, or
// a reaction a press set going still plays (a dance and its tune, the
// rainbow, balls bouncing: see ReactionPlays), frames start 1/60 s apart
// (vsync or a cap). Once nothing but the idle loops moves and nobody has
// touched the game for a moment they start 1/30 s apart, and once it has
// been left alone for a while 1/12 s apart, as hand-drawn cartoons are
// animated "on twos": enough for what moves then (clouds drifting, a
// character breathing, a button pulsing), at a fifth of the played rate's
// cost to a machine without a graphics card. The first touch brings 60
// back at once. Game time follows the wall clock either way, so everything
// moves at the same speed.
#pragma once

namespace engine {

/// A rest after a frame: `sleep` seconds whatever happens, then up to
/// `wait` seconds more that an incoming event cuts short.
struct FrameRest {
  double sleep = 0, wait = 0;
};

class FramePacer {
 public:
  static constexpr double kPlayedInterval = 1.0 / 60;
  static constexpr double kQuietInterval = 1.0 / 30;
  static constexpr double kRestingInterval = 1.0 / 12;
  /// Seconds without a touch after which the game counts as quiet, once no
  /// reaction plays.
  static constexpr double kQuietAfter = 2;
  /// Seconds without a touch after which the game counts as left alone:
  /// longer than a child at play waits between presses.
  static constexpr double kRestingAfter = 5;
  /// With vsync the quiet rest ends this early, so the frame's present
  /// catches the refresh it aims at rather than the one after.
  static constexpr double kVsyncMargin = 0.002;

  /// A touch, click or key at wall time `now` (seconds, any origin).
  void Touched(double now) { _lastTouch = now; }
  /// Whether a reaction plays at wall time `now`, told after every frame.
  /// One that began while the game was played (within kQuietAfter of a
  /// touch: a key's press lands a frame later, a reaction may follow a
  /// voice) and has played on without a break keeps the game from being
  /// quiet; what starts later by itself (the prompt to play on) does not.
  void SetReacting(bool plays, double now) { _reacting = plays && (_reacting || now - _lastTouch < kQuietAfter); }
  /// Whether no reaction plays and nobody has touched the game for
  /// kQuietAfter by wall time `now`.
  bool Quiet(double now) const { return !_reacting && now - _lastTouch >= kQuietAfter; }
  /// The seconds from one frame's start to the next's at wall time `now`.
  double Interval(double now) const;
  /// The rest after a frame that began at `frameStart` and is done at `now`.
  /// With `vsync` presenting already waited for the display's refresh.
  FrameRest Rest(double frameStart, double now, bool vsync) const;

 private:
  double _lastTouch = 0;
  bool _reacting = false;
};

}  // namespace engine
