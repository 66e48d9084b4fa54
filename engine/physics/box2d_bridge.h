// The meeting point of world units and Box2D: the one scale between them
// and the pose of a transform as a body sees it. Only the physics sources
// include it, so Box2D stays out of the public headers.
#pragma once

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/body_pose.h"

namespace engine {

/// One world unit is one Box2D metre: at 100 pixels per unit a ball is
/// about a metre across, the size Box2D simulates best, and gravity is
/// (0, -9.81) in world units.
constexpr float kMetresPerUnit = 1;

inline b2Vec2 ToMetres(Vector2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vector2 ToUnits(b2Vec2 v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }

BodyPose ReadPose(const Transform& transform);
/// Moves the transform to the body's pose, keeping its world z.
void WritePose(Transform& transform, const b2Body& body);
/// Teleports the body to its transform when something other than the
/// physics moved the transform since `synced`, the pose read at the last
/// sync; then `synced` is the transform's pose.
void FollowTransform(b2Body& body, const Transform& transform, BodyPose& synced);

}  // namespace engine
