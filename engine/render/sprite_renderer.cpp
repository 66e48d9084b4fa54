/*
 * Turns a sprite's size, pivot and flips into four world corners, which Collect pairs with texture
 * coordinates in one quad and Bounds reduces to an axis-aligned box.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/transform.h"

namespace engine {

std::array<Vector2, 4> SpriteRenderer::Corners() const {
  Vector2 size = _sprite->Size();
  // With pivot.x 0.25 and width 4, left is -1 and right 3; a flip makes them 1 and -3, so the
  // corners swap sides while the uvs stay put.
  float left = -_sprite->pivot.x * size.x, right = left + size.x;
  float bottom = -_sprite->pivot.y * size.y, top = bottom + size.y;
  // Flipping mirrors the picture about the pivot, as a negative scale would.
  if (_flipX) std::tie(left, right) = std::pair(-left, -right);
  if (_flipY) std::tie(bottom, top) = std::pair(-bottom, -top);
  Placement2D at = Placement();
  return {at({left, bottom}), at({right, bottom}), at({right, top}), at({left, top})};
}

void SpriteRenderer::Collect(DrawList& list) {
  if (!_sprite || !_sprite->Drawable()) return;
  DrawQuad quad;
  quad.texture = _sprite->texture;
  quad.corners = Corners();
  quad.uvs = _sprite->Uvs();
  quad.color = _color;
  list.Add(std::move(quad));
}

std::pair<Vector2, Vector2> SpriteRenderer::Bounds() const {
  if (!_sprite) {
    Vector2 p = GetTransform().Position().XY();
    return {p, p};
  }
  auto corners = Corners();
  Vector2 lo = corners[0], hi = corners[0];
  // Rotation or a flip can make any corner the extreme, so all four are compared.
  for (Vector2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo, hi};
}

}  // namespace engine
