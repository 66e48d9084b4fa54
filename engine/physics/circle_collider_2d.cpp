/*
 * Hands its radius to the shape builder; a new radius remakes the attached shape.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/physics/shape_builder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}

void CircleCollider2D::AddShapes(ShapeBuilder& builder) const { builder.Circle(_radius); }

}  // namespace engine
