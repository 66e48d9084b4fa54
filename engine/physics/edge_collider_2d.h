// A collider of connected line segments, solid from both sides (the ground
// the balls land on). It has no inside, so it can't be tapped.
#pragma once

#include "engine/physics/points_collider_2d.h"

namespace engine {

class EdgeCollider2D : public PointsCollider2D {
 protected:
  void AddShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
