// Splits a simple polygon into triangles, for shapes Box2D can't take whole
// (concave ones, or more than eight corners).
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {

using Triangle = std::array<Vector2, 3>;

/// Ear-clips a simple polygon given in either winding; the triangles come
/// out counter-clockwise. A self-crossing outline yields the ears found
/// before the clipping gets stuck.
std::vector<Triangle> Triangulate(std::vector<Vector2> polygon);

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<Vector2>& polygon);

}  // namespace engine
