// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom) and the
// sprites cut from them. The SDL renderer uploads a texture to the GPU on
// first draw; the software renderer reads the pixels directly. A picture
// from a file is decoded only when it is first drawn, and a window, which
// keeps it on the GPU, lets its pixels go.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, width * height; empty while `source` can make them
  std::string name;              // resource path, for messages
  /// Makes the pixels again (decodes the picture's file); none: the pixels
  /// above are all there is.
  std::function<std::vector<uint32_t>()> source;
  /// Backend-owned GPU copy, made on first draw and dropped with the texture.
  std::shared_ptr<void> gpu;

  /// Whether all width * height pixels are in memory, made by `source` when
  /// they weren't; a source that fails says why itself, once: it is not
  /// asked again.
  bool HasPixels();
  /// Lets the pixels go when `source` can make them again.
  void ReleasePixels();
  /// Whether every pixel is wholly opaque; worked out once, from the pixels.
  bool Opaque();
  std::optional<bool> opaque;  // what Opaque found
};

/// A rectangle of a texture with a pivot, shown at pixelsPerUnit pixels per
/// world unit (100 for the game's pictures).
struct Sprite {
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle in texture pixels, y from the top
  Vector2 pivot{0.5f, 0.5f};                // fractions of the rectangle, (0, 0) bottom left
  float pixelsPerUnit = 100;

  /// The size in world units.
  Vector2 Size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// Whether it has pixels to show.
  bool Drawable() const { return texture && texture->width > 0 && texture->height > 0; }
  /// The texture coordinates of the rectangle's corners, in DrawQuad's
  /// corner order; call only when Drawable().
  std::array<Vector2, 4> Uvs() const;
};

/// A colour as a texture pixel (channels clamped to 0..1, rounded) and back.
uint32_t ToArgb(Color color);
Color FromArgb(uint32_t argb);

}  // namespace engine
