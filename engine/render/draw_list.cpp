#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"

namespace engine {

bool OutOfSight(const DrawQuad& quad) {
  Vector2 low = quad.corners[0], high = quad.corners[0];
  for (const Vector2& corner : quad.corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  ClipRect sight{{0, 0}, {kViewWidth, kViewHeight}};
  if (quad.clip) {
    sight = {{std::max(sight.min.x, quad.clip->min.x), std::max(sight.min.y, quad.clip->min.y)},
             {std::min(sight.max.x, quad.clip->max.x), std::min(sight.max.y, quad.clip->max.y)}};
  }
  // Pixels are drawn by their centres, so a quad that only touches the
  // edge of what is in sight shows none. A corner that is not a number
  // makes no comparison true, and such a quad is left to the rasteriser.
  return high.x <= sight.min.x || low.x >= sight.max.x || high.y <= sight.min.y || low.y >= sight.max.y;
}

bool Shows(const DrawQuad& quad) { return std::lround(Clamp01(quad.color.a) * 255) != 0 && !OutOfSight(quad); }

ClipRect Covered(const DrawQuad& quad) {
  ClipRect view{{0, 0}, {kViewWidth, kViewHeight}};
  Vector2 low = quad.corners[0], high = quad.corners[0];
  for (const Vector2& corner : quad.corners) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return view;
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  ClipRect cut = quad.clip.value_or(view);
  return {{std::max({low.x, cut.min.x, view.min.x}), std::max({low.y, cut.min.y, view.min.y})},
          {std::min({high.x, cut.max.x, view.max.x}), std::min({high.y, cut.max.y, view.max.y})}};
}

}  // namespace engine
