/*
 * Keeps a rigid body's settings usable with or without a Box2D body. Setters store the value and
 * also pass it to the body if there is one; getters prefer the body, whose values the simulation
 * changes. Position and rotation have no field here: without a body they live in the transform
 * alone. Angles are degrees on this side and radians in Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* physics = CurrentPhysics()) physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (_system) _system->Remove(*this);
}

BodyPose Rigidbody2D::TransformPose() const { return ReadPose(GetTransform()); }

RigidbodyType2D Rigidbody2D::BodyType() const {
  if (!_body) return _bodyType;
  // Any Box2D type other than kinematic reads as Dynamic.
  return _body->GetType() == b2_kinematicBody ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (_body) _body->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::GravityScale() const { return _body ? _body->GetGravityScale() : _gravityScale; }

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}

Vector2 Rigidbody2D::Position() const { return _body ? ToUnits(_body->GetPosition()) : TransformPose().position; }

void Rigidbody2D::SetPosition(Vector2 world) {
  Transform& transform = GetTransform();
  // A 2D move keeps the transform's own z.
  transform.SetPosition({world.x, world.y, transform.Position().z});
  if (_body) {
    _body->SetTransform(ToMetres(world), _body->GetAngle());
    _body->SetAwake(true);
    // Read back from the transform rather than taken from `world`, so rounding on the way can't
    // make the transform look moved by something else.
    _synced = TransformPose();
  }
}

float Rigidbody2D::Rotation() const { return _body ? _body->GetAngle() * kRadToDeg : TransformPose().degrees; }

void Rigidbody2D::SetRotation(float degrees) {
  // Sets a pure z rotation, so a tilt about x or y is lost.
  GetTransform().SetRotation(Quaternion::Euler({0, 0, degrees}));
  if (_body) {
    _body->SetTransform(_body->GetPosition(), degrees * kDegToRad);
    _body->SetAwake(true);
    _synced = TransformPose();
  }
}

Vector2 Rigidbody2D::Velocity() const { return _body ? ToUnits(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  _velocity = velocity;
  if (_body) _body->SetLinearVelocity(ToMetres(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::Sleep() {
  _awake = false;
  // Box2D zeroes both velocities of a body put to sleep, so Velocity() then reads zero while
  // _velocity keeps the last value set.
  if (_body) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  _awake = true;
  if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return _body ? !_body->IsAwake() : !_awake; }

bool Rigidbody2D::Simulated() const { return _body ? _body->IsEnabled() : _simulated; }

void Rigidbody2D::SetSimulated(bool simulated) {
  _simulated = simulated;
  // Box2D doesn't allow this during its step; contacts are dispatched after the step, so their
  // handlers may call it.
  if (_body) _body->SetEnabled(simulated);
}

}  // namespace engine
