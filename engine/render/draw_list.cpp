#include "engine/render/draw_list.h"

#include <algorithm>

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

}  // namespace engine
