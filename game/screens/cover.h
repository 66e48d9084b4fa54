// The full-screen cover image of the menu and the game screen: while it is
// the raycast target it swallows every touch.
#pragma once

#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace game {

/// Fades the cover to transparent over `seconds`, then lets touches through.
void LiftCover(const engine::Ref<engine::Image>& cover, float seconds);

}  // namespace game
