/*
 * Registers the rigid body and the four collider kinds for scene files, tying each field name to a
 * member or a setter. A generic lambda adds the five fields the colliders share; each kind then
 * adds its own and registers. Naming private members here relies on the classes declaring this
 * function a friend.
 */
#include "engine/physics/physics_kinds.h"

#include "engine/core/scene_object.h"  // kind_builder.h needs it complete
#include "engine/io/kind_builder.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsKinds() {
  // The fields every collider kind shares live on Collider2D, so each member
  // pointer is given as one of the kind's own.
  auto WithColliderFields = []<class C>(KindBuilder<C>& kind) -> KindBuilder<C>& {
    // The type of &BoxCollider2D::_isTrigger is bool Collider2D::*, because the language names the
    // declaring class; the cast makes it a bool BoxCollider2D::*.
    return kind.Field("isTrigger", static_cast<bool C::*>(&C::_isTrigger))
        .Field("offset", static_cast<Vector2 C::*>(&C::_offset))
        .Field("friction", static_cast<float C::*>(&C::_friction))
        .Field("bounciness", static_cast<float C::*>(&C::_bounciness))
        .Field("density", static_cast<float C::*>(&C::_density));
  };
  KindBuilder<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::_bodyType)
      .Field("gravityScale", &Rigidbody2D::_gravityScale)
      .Field("simulated", &Rigidbody2D::_simulated)
      .Property("isKinematic", &Rigidbody2D::SetIsKinematic)
      .Register();

  // The builder is a named variable because the lambda takes it by non-const reference, which
  // can't bind to a temporary.
  KindBuilder<BoxCollider2D> box("BoxCollider2D");
  WithColliderFields(box).Field("size", &BoxCollider2D::_size).Register();
  KindBuilder<CircleCollider2D> circle("CircleCollider2D");
  WithColliderFields(circle).Field("radius", &CircleCollider2D::_radius).Register();
  KindBuilder<PolygonCollider2D> polygon("PolygonCollider2D");
  WithColliderFields(polygon)
      .Field("points", static_cast<std::vector<Vector2> PolygonCollider2D::*>(&PolygonCollider2D::_points))
      .Register();
  KindBuilder<EdgeCollider2D> edge("EdgeCollider2D");
  WithColliderFields(edge)
      .Field("points", static_cast<std::vector<Vector2> EdgeCollider2D::*>(&EdgeCollider2D::_points))
      .Register();
}

}  // namespace engine
