// Cuts the images on its object and under it to its object's rectangle in
// view pixels (the bounds of it, when rotated): what lies outside is
// neither drawn nor pressed. Masks nest, each cutting what the one above
// left.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class RectMask final : public Component {
 public:
  /// Its rectangle in view pixels through its canvas; none without a rect
  /// transform under a canvas.
  std::optional<ClipRect> ViewRect() const;

  /// Logs a mask without a rect transform, which masks nothing.
  void Awake() override;
};

/// What two clips leave: none means the whole view.
std::optional<ClipRect> Intersect(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b);

}  // namespace engine
