/*
 * Converts poses between transforms, in units and degrees, and Box2D bodies, in metres and
 * radians.
 */
#include "engine/physics/box2d_bridge.h"

namespace engine {

BodyPose ReadPose(const Transform& transform) {
  Vector3 p = transform.Position();
  return {{p.x, p.y}, transform.Rotation().EulerAngles().z};
}

void WritePose(Transform& transform, const b2Body& body) {
  Vector2 p = ToUnits(body.GetPosition());
  transform.SetPosition({p.x, p.y, transform.Position().z});
  transform.SetRotation(Quaternion::Euler({0, 0, body.GetAngle() * kRadToDeg}));
}

void FollowTransform(b2Body& body, const Transform& transform, BodyPose& synced) {
  BodyPose now = ReadPose(transform);
  // The comparison is exact, so synced must hold what ReadPose returned, not the pose that was
  // written.
  if (now == synced) return;
  body.SetTransform(ToMetres(now.position), now.degrees * kDegToRad);
  synced = now;
}

}  // namespace engine
