// Operations on a transform and the tree under it; none of them needs a
// scene object of its own.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game {

class TreeHelpers {
 public:
  /// Turns the transform toward the point about z only, and flips its x
  /// scale (setting z scale to 0) when the point is to its right.
  static void LookAt2D(engine::Transform& transform, engine::Vector3 position);
  /// Colours every sprite renderer in the tree, each object before its children.
  static void RecursiveColorSet(engine::Transform& objTransform, engine::Color color);
  /// Calls `action` on every transform in the tree, parents before children.
  static void RecursivelyAction(engine::Transform& transform, const std::function<void(engine::Transform&)>& action);
};

}  // namespace game
