/*
 * Hands its inherited points to the shape builder as edges.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/shape_builder.h"

namespace engine {

void EdgeCollider2D::AddShapes(ShapeBuilder& builder) const { builder.Edges(_points); }

}  // namespace engine
