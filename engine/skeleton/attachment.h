// What a slot shows: a picture from the game's sprites or a flat coloured
// shape, kept as ready-made quads in the space of the slot's bone.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/skeleton/affine.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Ellipse };

struct Attachment {
  struct Quad {
    std::array<Vector2, 4> corners;  // bone space, counter-clockwise
    std::array<Vector2, 4> uvs;
  };

  std::string name;
  std::string picture;               // the sprite's resource path; "" for a shape
  std::shared_ptr<Texture> texture;  // nullptr: drawn in plain colour
  Color color;
  std::vector<Quad> quads;

  /// A picture of `size` world units placed by `placement` (offset, rotation,
  /// scale) on its bone; without a sprite it is a plain quad of that size
  /// centred on the placement.
  static Attachment Picture(std::string name, std::string picture, const Sprite* sprite, Vector2 size,
                            const Affine& placement, Color color);
  /// A plain shape from a convex outline, in either winding.
  static Attachment Shape(std::string name, std::vector<Vector2> outline, const Affine& placement, Color color);
  /// The outline of a shape of `size` centred on the origin, counter-clockwise.
  static std::vector<Vector2> Outline(ShapeKind kind, Vector2 size, float cornerRadius);
  /// Whether the points, in order, outline a convex polygon with some area.
  static bool IsConvex(const std::vector<Vector2>& points);

  /// Adds its quads placed by the bone's world transform, tinted by `tint`.
  void AppendQuads(const Affine& bone, Color tint, std::vector<DrawQuad>& out) const;
};

}  // namespace engine
