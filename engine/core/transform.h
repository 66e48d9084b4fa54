// Position, rotation and scale of a scene object, local to its parent, with
// the world values worked out through the parents on demand.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *_owner; }
  /// The parent's transform, or nullptr for a root object.
  Transform* Parent() const;
  size_t ChildCount() const;
  Transform& Child(size_t index) const;

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) { _localRotation = q; }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  /// Position, rotation and scale in the world, worked out in one walk up
  /// the parents: the values Position(), Rotation() and LossyScale() give,
  /// for code that needs more than one of them.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
  };
  WorldPose World() const;

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  /// The world scale, ignoring the skew that rotated parents may add.
  Vector3 LossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 Up() const { return TransformDirection({0, 1, 0}); }
  Vector3 Right() const { return TransformDirection({1, 0, 0}); }
  Vector3 Forward() const { return TransformDirection({0, 0, 1}); }

  /// A transform lives and dies with its object; Refs to it use the object's liveness.
  const std::shared_ptr<Liveness>& OwnerLife() const;

 private:
  SceneObject* _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
};

}  // namespace engine
