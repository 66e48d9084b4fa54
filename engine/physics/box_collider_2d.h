// A rectangle collider, centred on its offset.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in the object's local units.
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size);

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  friend void RegisterPhysicsKinds();
  Vector2 _size{1, 1};
};

}  // namespace engine
