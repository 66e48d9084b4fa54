// The buttons a child can reach that leave the game: opening an address,
// quitting. Without the toddler lock they leave at once, as designed. Under
// the lock their click still answers the press (its sound, its dip) but
// does not leave; holding such a button for ToddlerLock::kHoldSeconds, while
// a ring fills around it, clicks it as a grown-up, and that click may leave.
// Letting go early empties the ring. A GrownUpHold on the button's object
// marks it; the button's handler asks MayLeaveGame, or leaves through
// LeaveToAddress or LeaveGame.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace engine {

class GrownUpHold : public Component {
 public:
  /// Under the lock, while a pointer holds the button on its object: fills
  /// the ring, and once it is full lets go of the press (the release clicks
  /// no more) and clicks the button as a grown-up.
  void Update() override;
  void OnDisable() override { _heldSince.reset(); }

  /// How far the hold has come, 0 to 1; 0 without the lock or while nothing holds it.
  float Progress() const;

  static void RegisterKind();

 private:
  std::optional<double> _heldSince;
};

/// Whether what a click does may leave the game now: always without the
/// toddler lock, under it only inside a grown-up's click. A refusal says so
/// in the log.
bool MayLeaveGame();
/// Opens `address` (OpenUrl) when MayLeaveGame(); an empty address opens nothing.
void LeaveToAddress(const std::string& address);
/// Quits (QuitApplication) when MayLeaveGame().
void LeaveGame();

}  // namespace engine
