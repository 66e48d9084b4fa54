/*
 * Hands its size to the shape builder; a new size remakes the shape.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/shape_builder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  _size = size;
  Rebuild();
}

void BoxCollider2D::AddShapes(ShapeBuilder& builder) const { builder.Box(_size); }

}  // namespace engine
