/*
 * Times an unbroken hold on a gated button frame by frame, then hands its click to the gate to run
 * once the dots are touched. The leaving functions ask PassedGate first, so they go through inside
 * that click.
 */
#include "engine/app/grown_up_hold.h"

#include <algorithm>

#include "engine/app/toddler_lock.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/system.h"
#include "engine/ui/button.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GrownUpHold::Update() {
  GrownUpGate* gate = CurrentGate();
  InputRouter* router = CurrentInputRouter();
  Button* button = Object().GetComponent<Button>();
  const bool gated = _always || CurrentToddlerLock();
  // One frame failing any of these drops the time held, and the next hold starts from zero.
  if (!gate || !router || !button || !gated || gate->Showing() || !router->HoldsOver(*button)) {
    _heldSince.reset();
    return;
  }
  if (!_heldSince) _heldSince = GameTime();
  if (const RectTransform* rect = Object().GetComponent<RectTransform>())
    gate->ShowRing(rect->ScreenRect(), Progress());
  // The tolerance keeps rounding in the time difference from costing an extra frame.
  if (GameTime() - *_heldSince < ToddlerLock::kHoldSeconds - 1e-9) return;
  _heldSince.reset();
  router->LetGo(*button);
  // The button may be gone before the dots are touched, so the act checks a Ref.
  gate->Ask("click '" + Object().Path() + "'", [clicked = Ref<Button>(*button)] {
    if (clicked) clicked->Click();
  });
}

float GrownUpHold::Progress() const {
  if (!_heldSince) return 0;
  return static_cast<float>(std::clamp((GameTime() - *_heldSince) / ToddlerLock::kHoldSeconds, 0.0, 1.0));
}

void GrownUpHold::RegisterKind() {
  KindBuilder<GrownUpHold>("GrownUpHold").Field("always", &GrownUpHold::_always).Register();
}

bool MayLeaveGame() { return PassedGate(Gated::UnderLock); }

void LeaveToAddress(const std::string& address) {
  // The lock steps aside only after OpenUrl reports success.
  if (address.empty() || !MayLeaveGame() || !OpenUrl(address)) return;
  if (ToddlerLock* lock = CurrentToddlerLock()) lock->StepAside();
}

void LeaveGame() {
  if (MayLeaveGame()) QuitApplication();
}

}  // namespace engine
