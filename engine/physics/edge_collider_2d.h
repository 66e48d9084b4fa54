// A collider of connected line segments, solid from both sides (the ground
// the balls land on). It has no inside, so it can't be tapped.
#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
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
