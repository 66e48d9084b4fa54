/*
 * Runs the fade as a tween and releases touches only in its completion callback.
 */
#include "game/screens/cover.h"

#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"

namespace game {

void LiftCover(const engine::Ref<engine::Image>& cover, float seconds) {
  // The reference is captured by copy because the callback runs after this function has returned.
  engine::FadeAlpha(*cover, 0, seconds).OnComplete([cover] { cover->SetRaycastTarget(false); });
}

}  // namespace game
