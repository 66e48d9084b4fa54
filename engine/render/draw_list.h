// What renderers hand to the backends each frame: textured quads (or solid
// ones, with no texture), sorted by layer and order, each maybe cut to a
// clip rectangle.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle of view pixels, (0, 0) at the top left of the view: `min`
/// its top left corner, `max` its bottom right.
struct ClipRect {
  Vector2 min, max;
  bool operator==(const ClipRect&) const = default;
};

struct DrawQuad {
  std::shared_ptr<Texture> texture;  // nullptr: a solid colour
  std::array<Vector2, 4> corners;    // bottom-left, bottom-right, top-right, top-left: world space from
                                     // renderers, view pixels from screen layers and to backends
  std::array<Vector2, 4> uvs;        // texture coordinates 0..1, (0, 0) top left of the texture
  Color color;                       // multiplies the texture
  int sortingLayer = 0;              // index of the sorting layer
  int order = 0;                     // order within the layer
  float depth = 0;                   // world z, for ties: larger z is further away
  uint64_t sequence = 0;             // collection order, for the last ties
  std::optional<ClipRect> clip;      // screen layers: only the pixels whose centres lie inside are drawn
};

/// Whether none of the quad's pixels can show: it lies wholly outside the
/// view (720 x 1280) or outside its clip. Its corners are view pixels.
bool OutOfSight(const DrawQuad& quad);
/// Whether the quad changes any pixel: it is not wholly clear (its alpha
/// rounds to 0 of 255) and not OutOfSight.
bool Shows(const DrawQuad& quad);
/// The part of the view the quad may change: its bounds cut to its clip and
/// to the view, or the whole view for a corner that is not a number.
ClipRect Covered(const DrawQuad& quad);

struct DrawList {
  std::vector<DrawQuad> quads;
  void Add(DrawQuad quad) {
    quad.sequence = quads.size();
    quads.push_back(std::move(quad));
  }
};

}  // namespace engine
