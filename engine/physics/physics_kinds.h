// Registers the physics component kinds and their scene-file fields.
#pragma once

namespace engine {

/// Rigidbody2D (bodyType, isKinematic, gravityScale, simulated), and
/// BoxCollider2D (size), CircleCollider2D (radius), PolygonCollider2D and
/// EdgeCollider2D (points), each also with isTrigger, offset, friction,
/// bounciness and density.
void RegisterPhysicsKinds();

}  // namespace engine
