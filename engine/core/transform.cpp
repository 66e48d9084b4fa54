#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

/// Position, rotation and scale in the world in one walk up the parents:
/// asking for each apart walks them again at every level, which made a
/// point of a deep UI object cost dozens of quaternion products. The
/// arithmetic is the same, in the same order.
WorldPose WorldPoseOf(const Transform& t) {
  const Transform* parent = t.Parent();
  if (!parent) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  WorldPose p = WorldPoseOf(*parent);
  return {p.position + p.rotation * Vector3::Scale(p.scale, t.LocalPosition()), p.rotation * t.LocalRotation(),
          Vector3::Scale(p.scale, t.LocalScale())};
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

size_t Transform::ChildCount() const { return _owner->ChildCount(); }

Transform& Transform::Child(size_t index) const { return _owner->Child(index).GetTransform(); }

const std::shared_ptr<Liveness>& Transform::OwnerLife() const { return _owner->Life(); }

Vector3 Transform::Position() const { return WorldPoseOf(*this).position; }

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const { return WorldPoseOf(*this).rotation; }

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  _localRotation = p ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const { return WorldPoseOf(*this).scale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  WorldPose w = WorldPoseOf(*this);
  return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  WorldPose w = WorldPoseOf(*this);
  Vector3 v = w.rotation.Inverse() * (world - w.position);
  return {SafeDivide(v.x, w.scale.x), SafeDivide(v.y, w.scale.y), SafeDivide(v.z, w.scale.z)};
}

}  // namespace engine
