// The shapes the program's own overlays draw on the screen layer, over
// everything the game draws: rectangles, discs and the grown-up's ring.
#pragma once

#include <array>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

namespace engine {

/// Thickness of the ring's band, in view pixels.
inline constexpr float kRingWidth = 9;

/// A quad on the topmost sorting layer with the given corners (bottom left,
/// bottom right, top right, top left in view pixels) and texture (or none).
DrawQuad ScreenQuad(std::array<Vector2, 4> corners, Color color, std::shared_ptr<Texture> texture);
/// The same for a view rectangle, the texture upright.
DrawQuad ScreenRectQuad(const Rect& rect, Color color, std::shared_ptr<Texture> texture);
/// A filled disc.
void AddDisc(DrawList& list, Vector2 centre, float radius, Color color);
/// The ring: a faint full track, and in bright yellow from the top,
/// clockwise, `progress` (0 to 1) of the way round.
void AddRing(DrawList& list, Vector2 centre, float radius, float progress);

}  // namespace engine
