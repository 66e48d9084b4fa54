// A 2D affine transform (rotation, scale, skew and translation) as the
// skeleton's bones compose them: parent world times bone local.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

/// Maps (px, py) to (a px + b py + x, c px + d py + y).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;
  float x = 0, y = 0;

  /// Translate(position) * Rotate(degrees) * Scale(scale).
  static Affine Compose(Vector2 position, float degrees, Vector2 scale) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }

  /// This transform applied after `inner`.
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,     c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.x + b * inner.y + x, c * inner.x + d * inner.y + y};
  }

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  /// The direction of the transformed x axis, in degrees.
  float RotationDegrees() const { return std::atan2(c, a) * kRadToDeg; }
};

}  // namespace engine
