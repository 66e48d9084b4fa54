// When the preferences reach their file: at the end of a frame in which
// they changed, once no finger is down (a slider's drag has ended, a
// button has been let go), and at the latest a second of game time after
// the first change not yet written, so a drag held for minutes is still
// saved. A write that failed is tried again a second later.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/engine.h"

namespace engine {

class PrefsSaver : public System {
 public:
  static constexpr double kLongestWait = 1;  // seconds of game time

  /// `pointerDown` tells whether a finger or the mouse still presses.
  explicit PrefsSaver(std::function<bool()> pointerDown) : _pointerDown(std::move(pointerDown)) {}
  void Step() override;

 private:
  std::function<bool()> _pointerDown;
  std::optional<double> _waitingSince;  // game time of the first unsaved change seen, or of a failed write
  bool _failed = false;                 // the last write failed
};

/// Adds a PrefsSaver at the end of the frame (after drawing).
PrefsSaver& InstallPrefsSaver(Engine& engine, std::function<bool()> pointerDown);

}  // namespace engine
