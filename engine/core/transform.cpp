#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

size_t Transform::ChildCount() const { return _owner->ChildCount(); }

Transform& Transform::Child(size_t index) const { return _owner->Child(index).GetTransform(); }

const std::shared_ptr<Liveness>& Transform::OwnerLife() const { return _owner->Life(); }

// Asking for position, rotation and scale apart walked the parents again
// for each at every level, which made a point of a deep UI object cost
// dozens of quaternion products. The arithmetic is the same, in the same
// order, so the values are too.
Transform::WorldPose Transform::World() const {
  const Transform* parent = Parent();
  if (!parent) return {_localPosition, _localRotation, _localScale};
  WorldPose p = parent->World();
  return {p.TransformPoint(_localPosition), p.rotation * _localRotation, Vector3::Scale(p.scale, _localScale)};
}

Vector3 Transform::WorldPose::TransformPoint(Vector3 local) const {
  return position + rotation * Vector3::Scale(scale, local);
}

Vector3 Transform::WorldPose::InverseTransformPoint(Vector3 world) const {
  Vector3 v = rotation.Inverse() * (world - position);
  return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

Vector3 Transform::Position() const { return World().position; }

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  _localRotation = p ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const { return World().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const { return World().TransformPoint(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return World().InverseTransformPoint(world); }

}  // namespace engine
