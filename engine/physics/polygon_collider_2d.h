// A collider of one closed outline, convex or not (a rainbow's arc, a
// balloon).
#pragma once

#include "engine/physics/points_collider_2d.h"

namespace engine {

class PolygonCollider2D : public PointsCollider2D {
 protected:
  void AddShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
