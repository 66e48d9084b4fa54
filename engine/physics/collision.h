// What a solid contact tells each of the two objects that began to touch.
#pragma once

#include <string>

namespace engine {

class Collider2D;
class SceneObject;

/// Handed to OnCollisionEnter2D on each side of a new contact: the collider
/// that was touched, its object and that object's tag (read when the
/// contact is dispatched).
struct Collision2D {
  Collider2D& collider;
  SceneObject& object;
  std::string tag;
};

}  // namespace engine
