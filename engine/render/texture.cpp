/*
 * Packs and unpacks colours, turns a sprite's rectangle into texture coordinates, and makes a
 * texture's pixels on demand so that they can be released and made again.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); }

}  // namespace

std::array<Vector2, 4> Sprite::Uvs() const {
  float u0 = static_cast<float>(x) / texture->width, u1 = static_cast<float>(x + width) / texture->width;
  float v0 = static_cast<float>(y) / texture->height, v1 = static_cast<float>(y + height) / texture->height;
  // Corners start at the bottom left, but rows count from the top, so the bottom takes v1.
  return {Vector2{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
}

bool Texture::HasPixels() {
  const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (count == 0 || pixels.size() >= count) return count > 0;
  if (!source) return false;
  pixels = source();
  if (pixels.size() >= count) return true;
  pixels.clear();
  // Without a source, later calls return false at once instead of repeating the failed load.
  source = nullptr;
  return false;
}

void Texture::ReleasePixels() {
  // Swapping frees the memory, where clear() would keep the capacity.
  if (source) std::vector<uint32_t>().swap(pixels);
}

bool Texture::Opaque() {
  // A failed load leaves the answer unset and reports false.
  if (!opaque && HasPixels()) {
    opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t argb) { return argb >> 24 == 0xFF; });
  }
  return opaque.value_or(false);
}

uint32_t ToArgb(Color c) { return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b); }

Color FromArgb(uint32_t argb) {
  auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace engine
