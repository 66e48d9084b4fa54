/*
 * Aims and mirrors a single transform in 2D, and walks whole transform trees depth first to colour
 * them or run a callback.
 */
#include "game/base/tree_helpers.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void TreeHelpers::LookAt2D(engine::Transform& transform, engine::Vector3 position) {
  engine::Vector3 forward = position - transform.Position();
  engine::Quaternion q = engine::Quaternion::LookRotation(forward, transform.Up());
  // Dropping x and y leaves a quaternion shorter than unit length, so it is normalized again
  // before use.
  transform.SetRotation(engine::Quaternion(0, 0, q.z, q.w).Normalized());
  if (transform.Position().x < position.x) {
    engine::Vector3 s = transform.LocalScale();
    transform.SetLocalScale({-s.x, s.y, 0});
  }
}

void TreeHelpers::RecursiveColorSet(engine::Transform& objTransform, engine::Color color) {
  if (auto* renderer = objTransform.Object().GetComponent<engine::SpriteRenderer>()) renderer->SetColor(color);
  for (size_t i = 0; i < objTransform.ChildCount(); ++i) RecursiveColorSet(objTransform.Child(i), color);
}

void TreeHelpers::RecursivelyAction(engine::Transform& transform,
                                    const std::function<void(engine::Transform&)>& action) {
  // Runs before the children are counted, so children the action adds to this transform are
  // visited too.
  action(transform);
  for (size_t i = 0; i < transform.ChildCount(); ++i) RecursivelyAction(transform.Child(i), action);
}

}  // namespace game
