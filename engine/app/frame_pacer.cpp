/*
 * Picks the frame interval from touches and reactions, then splits what the frame left of it into
 * sleep and wait.
 */
#include "engine/app/frame_pacer.h"

#include <algorithm>

namespace engine {

double FramePacer::Interval(double now) const {
  if (!Quiet(now)) return kPlayedInterval;
  return now - _lastTouch >= kRestingAfter ? kRestingInterval : kQuietInterval;
}

FrameRest FramePacer::Rest(double frameStart, double now, bool vsync) const {
  const double spent = now - frameStart;
  FrameRest rest;
  if (!vsync) rest.sleep = std::max(0.0, kPlayedInterval - spent);
  if (Quiet(now)) {
    const double margin = vsync ? kVsyncMargin : 0;
    // Quiet, no vsync, 5 ms spent: sleep 11.7 ms, then wait 16.7 ms, making 33.3.
    rest.wait = std::max(0.0, Interval(now) - margin - spent - rest.sleep);
  }
  return rest;
}

}  // namespace engine
