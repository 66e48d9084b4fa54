// A picture filling its object's rect transform: a sprite stretched to the
// rectangle (or a plain colour without one), tinted by its colour. As a
// raycast target it catches presses, even when fully transparent; a press
// it catches goes to the nearest button or slider at or above it, and is
// swallowed when there is none.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Canvas;
class RectTransform;

class Image final : public Component {
 public:
  const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  /// Whether the view point falls inside its rectangle as `canvas` maps it.
  bool Contains(Vector2 view, const Canvas& canvas) const;
  /// Adds its quad in view pixels; nothing when fully transparent or
  /// without a rect transform.
  void Collect(DrawList& list, const Canvas& canvas) const;

 private:
  friend void RegisterUiKinds();

  RectTransform* Layout() const;

  std::shared_ptr<engine::Sprite> _sprite;
  engine::Color _color;
  bool _raycastTarget = true;
  mutable Ref<RectTransform> _layout;  // found on first use
};

}  // namespace engine
