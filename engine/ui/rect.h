// An axis-aligned rectangle: a corner and a size. In canvas units its
// corner is the bottom left (y up); in view pixels, the top left (y down).
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect {
  Vector2 min;
  Vector2 size;

  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  /// Edges included; a rectangle of negative size holds nothing.
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
