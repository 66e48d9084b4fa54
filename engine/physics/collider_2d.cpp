/*
 * Keeps a collider's settings and answers geometric questions from its live Box2D fixtures.
 * Enabling hands it to the current physics system, which sets its body and fixtures; disabling
 * takes them away. Each setter stores its value and then remakes the fixtures, since those copy
 * the settings when they are created.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void Collider2D::OnEnable() {
  if (PhysicsSystem* physics = CurrentPhysics()) physics->Add(*this);
}

void Collider2D::OnDisable() {
  if (_system) _system->Remove(*this);
}

void Collider2D::Rebuild() {
  // Without a system the new value waits in its field until Attach reads it.
  if (_system) _system->Rebuild(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  _friction = friction;
  Rebuild();
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  Rebuild();
}

void Collider2D::SetDensity(float density) {
  _density = density;
  Rebuild();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  // A body the collider owns is its private static one, so there is no rigid body to report.
  return _body && !_ownsBody ? Object().GetComponent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 world) const {
  b2Vec2 p = ToMetres(world);
  for (const b2Fixture* fixture : _fixtures) {
    if (fixture->TestPoint(p)) return true;
  }
  return false;
}

std::pair<Vector2, Vector2> Collider2D::Bounds() const {
  if (_fixtures.empty()) return {};
  b2AABB bounds;
  // The bounds start inverted, so the first Combine yields exactly the first piece.
  bounds.lowerBound = {b2_maxFloat, b2_maxFloat};
  bounds.upperBound = {-b2_maxFloat, -b2_maxFloat};
  for (const b2Fixture* fixture : _fixtures) {
    const b2Shape& shape = *fixture->GetShape();
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
      b2AABB piece;
      shape.ComputeAABB(&piece, _body->GetTransform(), child);
      bounds.Combine(piece);
    }
  }
  return {ToUnits(bounds.lowerBound), ToUnits(bounds.upperBound)};
}

std::optional<Vector2> Collider2D::InsidePoint() const {
  if (_fixtures.empty()) return std::nullopt;
  auto [low, high] = Bounds();
  Vector2 centre = (low + high) * 0.5f;
  if (OverlapPoint(centre)) return centre;
  // The centre of the bounds can lie outside a concave shape, as in the notch of an L.
  const b2Shape* shape = _fixtures.front()->GetShape();
  b2Vec2 local;
  if (shape->GetType() == b2Shape::e_polygon) {
    local = static_cast<const b2PolygonShape*>(shape)->m_centroid;
  } else if (shape->GetType() == b2Shape::e_circle) {
    local = static_cast<const b2CircleShape*>(shape)->m_p;
  } else {
    return std::nullopt;
  }
  return ToUnits(b2Mul(_body->GetTransform(), local));
}

}  // namespace engine
