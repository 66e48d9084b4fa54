// The window pixels a frame that keeps its picture redraws for its damage,
// shared by both drawing paths so that they redraw the same pixels.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/view_fit.h"

namespace engine {

/// Surface pixels [x0, x1) x [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
  bool operator==(const PixelBox&) const = default;
};

PixelBox Intersection(const PixelBox& a, const PixelBox& b);

/// The boxes of window pixels that hold `damage` (view pixels, the view
/// placed by `fit`): each area grown to whole pixels and one more around
/// it, as filtering reaches that far, cut to `bounds`. No two share a
/// pixel (where areas overlap, or the growing made them, they are cut
/// apart: no pixel outside the areas is added), so each pixel is
/// drawn once: drawn in two boxes, a translucent pixel would be blended twice.
std::vector<PixelBox> DamagedPixels(const std::vector<ClipRect>& damage, const ViewFit& fit, const PixelBox& bounds);

}  // namespace engine
