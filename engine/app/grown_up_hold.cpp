/*
 * Times how long a pointer holds a button under the toddler lock, then clicks it through
 * ActAsGrownUp. MayLeaveGame lets a click through when there is no lock or the lock says a
 * grown-up is acting. Update restarts the timing whenever the lock, router, button or hold is
 * absent, so only an unbroken hold counts.
 */
#include "engine/app/grown_up_hold.h"

#include <algorithm>

#include "engine/app/toddler_lock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/system.h"
#include "engine/ui/button.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GrownUpHold::Update() {
  ToddlerLock* lock = CurrentToddlerLock();
  InputRouter* router = CurrentInputRouter();
  Button* button = Object().GetComponent<Button>();
  if (!lock || !router || !button || !router->Holds(*button)) {
    _heldSince.reset();
    return;
  }
  if (!_heldSince) _heldSince = GameTime();
  if (const RectTransform* rect = Object().GetComponent<RectTransform>())
    lock->ShowRing(rect->ScreenRect(), Progress());
  // The small tolerance absorbs rounding in summed frame times, which could otherwise cost one
  // extra frame.
  if (GameTime() - *_heldSince < ToddlerLock::kHoldSeconds - 1e-9) return;
  _heldSince.reset();
  // The press is dropped first, so the pointer's later release doesn't click a second time.
  router->LetGo(*button);
  lock->ActAsGrownUp([button] { button->Click(); });
}

float GrownUpHold::Progress() const {
  if (!_heldSince) return 0;
  return static_cast<float>(std::clamp((GameTime() - *_heldSince) / ToddlerLock::kHoldSeconds, 0.0, 1.0));
}

void GrownUpHold::RegisterKind() { KindBuilder<GrownUpHold>("GrownUpHold").Register(); }

bool MayLeaveGame() {
  const ToddlerLock* lock = CurrentToddlerLock();
  if (!lock || lock->GrownUpActing()) return true;
  Log::Info("toddler lock: the game is left only by a grown-up's hold of three seconds");
  return false;
}

void LeaveToAddress(const std::string& address) {
  if (!address.empty() && MayLeaveGame()) OpenUrl(address);
}

void LeaveGame() {
  if (MayLeaveGame()) QuitApplication();
}

}  // namespace engine
