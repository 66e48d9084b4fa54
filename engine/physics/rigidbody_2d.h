// A body the physics moves: dynamic (gravity and contacts move it, and it
// writes its transform) or kinematic (it keeps its velocity and follows
// its transform when something else moves that). The colliders on its
// object move with it.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/physics/body_pose.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic };

template <>
struct EnumTraits<RigidbodyType2D> {
  static constexpr std::string_view names[] = {"Dynamic", "Kinematic"};
};

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D BodyType() const;
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return BodyType() == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic);
  float GravityScale() const;
  void SetGravityScale(float scale);

  /// World position in units. Setting it teleports the body, wakes it and
  /// moves the transform at once.
  Vector2 Position() const;
  void SetPosition(Vector2 world);
  /// Rotation about z in degrees; set as the position is.
  float Rotation() const;
  void SetRotation(float degrees);
  /// Units per second.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// A sleeping body doesn't move until woken (by a contact, a change of
  /// type, a non-zero velocity, a new position or WakeUp).
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  /// An unsimulated body takes no part in the physics, colliders included.
  bool Simulated() const;
  void SetSimulated(bool simulated);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend void RegisterPhysicsKinds();

  /// Where the transform says the body is.
  BodyPose TransformPose() const;

  // The settings, kept while there is no body and handed to it when made.
  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _gravityScale = 1;
  bool _simulated = true;
  bool _awake = true;
  Vector2 _velocity;
  float _angularVelocity = 0;

  PhysicsSystem* _system = nullptr;
  b2Body* _body = nullptr;
  BodyPose _synced;  // the transform's pose at the last sync
};

}  // namespace engine
