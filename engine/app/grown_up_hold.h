// A button behind the grown-up's gate (grown_up_gate.h): the leaving buttons
// and the gear, gated under the toddler lock, and the parent's corner,
// gated always. While gated, a tap still answers (the click, the dip) but
// what it guards doesn't happen: the button's handler asks PassedGate, or
// leaves through LeaveToAddress or LeaveGame. Holding the button for
// ToddlerLock::kHoldSeconds fills a ring around it; the hold counts only
// while its pointer stays on the button (sliding off empties the ring,
// coming back starts from nothing), and other fingers and buttons pressed
// meanwhile don't cancel it. A full hold lets go of the press and opens the
// gate's second step; passing it clicks the button as a grown-up.
#pragma once

#include <optional>
#include <string>

#include "engine/app/grown_up_gate.h"
#include "engine/core/component.h"

namespace engine {

class GrownUpHold : public Component {
 public:
  /// Gated with or without the lock (the scene's "always"); false: only under it.
  bool Always() const { return _always; }
  void SetAlways(bool always) { _always = always; }
  Gated When() const { return _always ? Gated::Always : Gated::UnderLock; }

  /// While gated and a pointer holds the button over it: fills the ring, and
  /// once it is full lets go of the press (the release clicks no more) and
  /// asks the gate to click the button as a grown-up.
  void Update() override;
  void OnDisable() override { _heldSince.reset(); }

  /// How far the hold has come, 0 to 1; 0 while not gated or not held on the button.
  float Progress() const;

  static void RegisterKind();

 private:
  std::optional<double> _heldSince;
  bool _always = false;
};

/// Whether what a click does may leave the game now (PassedGate for a
/// button gated under the lock). A refusal says so in the log.
bool MayLeaveGame();
/// Opens `address` (OpenUrl) when MayLeaveGame(); an empty address opens
/// nothing. Under the lock, the game then steps aside so that the page is
/// seen (ToddlerLock::StepAside).
void LeaveToAddress(const std::string& address);
/// Quits (QuitApplication) when MayLeaveGame().
void LeaveGame();

}  // namespace engine
