// How long the windowed loop rests between frames. While the game is
// played frames start 1/60 s apart (vsync or a cap); once nobody has
// touched it for a while they start 1/30 s apart, which halves what an
// idle toy costs the machine, and the first touch brings 60 back. Game time
// follows the wall clock either way, so everything moves at the same speed.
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
  /// Seconds without a touch after which the game counts as left alone: a
  /// child at play presses more often than that, and a dance that outlasts
  /// it goes on at 30 frames a second, as smooth as a cartoon needs.
  static constexpr double kQuietAfter = 5;
  /// With vsync the quiet rest ends this early, so the frame's present
  /// catches the second refresh rather than the third.
  static constexpr double kVsyncMargin = 0.002;

  /// A touch, click or key at wall time `now` (seconds, any origin).
  void Touched(double now) { _lastTouch = now; }
  /// Whether nobody has touched the game for kQuietAfter by wall time `now`.
  bool Quiet(double now) const { return now - _lastTouch >= kQuietAfter; }
  /// The rest after a frame that began at `frameStart` and is done at `now`.
  /// With `vsync` presenting already waited for the display's refresh.
  FrameRest Rest(double frameStart, double now, bool vsync) const;

 private:
  double _lastTouch = 0;
};

}  // namespace engine
