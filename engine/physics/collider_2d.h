// The base of the 2D collider kinds: a shape on its object that touches
// other colliders. It moves with the Rigidbody2D on the same object; without
// one it is static. While disabled it has no shape and gets no contacts.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/body_pose.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component {
 public:
  /// A trigger reports OnTriggerEnter2D instead of colliding.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// The shape's centre, in the object's local units.
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  /// Restitution: 0 stops dead, 1 bounces back as high.
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  /// Mass per square unit, for a dynamic body's mass.
  float Density() const { return _density; }
  void SetDensity(float density);

  /// The rigid body it moves with, or nullptr while it is static.
  Rigidbody2D* AttachedRigidbody() const;
  /// Whether the world point lies inside its shape (never for edges or while disabled).
  bool OverlapPoint(Vector2 world) const;
  /// World bounds (min, max) of its shape; zero while disabled.
  std::pair<Vector2, Vector2> Bounds() const;
  /// A world point inside its shape, for taps: the centre of its bounds when
  /// that is inside, else the centre of its first piece; none for edges.
  std::optional<Vector2> InsidePoint() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Adds the kind's shape; the builder applies the offset and the object's
  /// scale as it is when the collider is enabled.
  virtual void AddShapes(ShapeBuilder& builder) const = 0;
  /// Remakes the shape after one of its settings changed.
  void Rebuild();

 private:
  friend class PhysicsSystem;
  friend void RegisterPhysicsKinds();

  bool _isTrigger = false;
  Vector2 _offset;
  float _friction = 0.4f;
  float _bounciness = 0;
  float _density = 1;

  PhysicsSystem* _system = nullptr;  // set while enabled under a physics system
  b2Body* _body = nullptr;           // the rigid body's, or its own static one
  bool _ownsBody = false;
  std::vector<b2Fixture*> _fixtures;
  uint64_t _sequence = 0;  // when it was first enabled, for "latest made"
  BodyPose _synced;        // its own body's pose at the last sync
};

}  // namespace engine
