/*
 * Passes the outline to ShapeBuilder, which splits it if concave.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/physics/shape_builder.h"

namespace engine {

void PolygonCollider2D::AddShapes(ShapeBuilder& builder) const { builder.Polygon(_points); }

}  // namespace engine
