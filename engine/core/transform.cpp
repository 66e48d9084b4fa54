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

Vector3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Transform* p = Parent();
  return p ? p->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  _localRotation = p ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 v = Rotation().Inverse() * (world - Position());
  Vector3 s = LossyScale();
  return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

}  // namespace engine
