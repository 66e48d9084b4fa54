// A circle collider, centred on its offset; a scaled object scales it by
// the larger of its x and y scales.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  /// In the object's local units.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  friend void RegisterPhysicsKinds();
  float _radius = 0.5f;
};

}  // namespace engine
