/*
 * Turns a laid-out rectangle and a sprite into one quad, and tests view points against the same
 * rectangle; both work through the object's rect transform and the canvas the caller passes in.
 */
#include "engine/ui/image.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Image::Layout() const {
  if (!_layout) _layout = Object().GetComponent<RectTransform>();
  return _layout.TryGet();
}

bool Image::Contains(Vector2 view, const Canvas& canvas) const {
  RectTransform* layout = Layout();
  if (!layout) return false;
  // None comes back when the transform is scaled to almost nothing, and then no point counts as
  // inside.
  std::optional<Vector2> local = layout->ViewToLocal(view, canvas);
  return local && layout->LocalRect().Contains(*local);
}

void Image::Collect(DrawList& list, const Canvas& canvas) const {
  RectTransform* layout = Layout();
  if (!layout || _color.a <= 0) return;
  DrawQuad quad;
  std::array<Vector3, 4> corners = layout->WorldCorners();
  for (size_t i = 0; i < 4; ++i) quad.corners[i] = canvas.WorldToView(corners[i]);
  quad.color = _color;
  if (_sprite && _sprite->texture && _sprite->texture->width > 0 && _sprite->texture->height > 0) {
    // Sprite rectangles count rows from the top, as the texture's pixels do.
    const Texture& texture = *_sprite->texture;
    float left = static_cast<float>(_sprite->x) / texture.width;
    float right = static_cast<float>(_sprite->x + _sprite->width) / texture.width;
    float top = static_cast<float>(_sprite->y) / texture.height;
    float bottom = static_cast<float>(_sprite->y + _sprite->height) / texture.height;
    quad.texture = _sprite->texture;
    // In the order of WorldCorners, from the bottom left counterclockwise. Rows 0 to 64 of a
    // texture 256 high give top 0 and bottom 0.25.
    quad.uvs = {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top}, Vector2{left, top}};
  }
  list.Add(std::move(quad));
}

}  // namespace engine
