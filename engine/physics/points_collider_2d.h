// The base of the colliders drawn through a list of points (polygons and
// edges), in the object's local units relative to the offset.
#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PointsCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  std::vector<Vector2> _points;

 private:
  friend void RegisterPhysicsKinds();
};

}  // namespace engine
