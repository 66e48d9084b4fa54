// Draws one sprite at its object's transform, around the sprite's pivot,
// tinted by a colour whose alpha fades it, mirrored on request.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  // Types are written engine::X here because the properties carry their names.
  const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
  /// nullptr draws nothing.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  void Collect(DrawList& list) override;
  /// The sprite's rectangle in the world; the object's position when it has no sprite.
  std::pair<Vector2, Vector2> Bounds() const override;

 private:
  /// The sprite's corners in the world: bottom-left, bottom-right, top-right, top-left.
  std::array<Vector2, 4> Corners() const;

  std::shared_ptr<engine::Sprite> _sprite;
  engine::Color _color;
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace engine
