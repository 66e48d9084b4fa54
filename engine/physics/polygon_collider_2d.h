// A collider of one closed outline, convex or not (a rainbow's arc, a
// balloon), in the object's local units relative to its offset.
#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  friend void RegisterPhysicsKinds();
  std::vector<Vector2> _points;
};

}  // namespace engine
