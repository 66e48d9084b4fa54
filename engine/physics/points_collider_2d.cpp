/*
 * Replaces the whole point list before rebuilding, so the new shape uses it.
 */
#include "engine/physics/points_collider_2d.h"

namespace engine {

void PointsCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Rebuild();
}

}  // namespace engine
