// The software backend's inner loops: one row span of a quad, sampled from
// its texture (nearest or bilinear) or of one colour, laid over the surface
// by alpha. SSE2 where the processor has it, the same results everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::span {

/// A quad's colour as channel factors of 0..256, applied to a texel as
/// (channel * factor) >> 8.
struct Tint {
  uint32_t r, g, b, a;
  explicit Tint(Color c);
  bool White() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

/// A texture's pixels (0xAARRGGBB, rows top to bottom); width, height >= 1.
struct TexelGrid {
  const uint32_t* texels;
  int width, height;
};

/// Where a span's first pixel samples the texture and how far each next
/// pixel moves, in 16.16 fixed-point texels; within +-2^30 (16384 texels).
struct SpanStep {
  int32_t u, v, du, dv;
};

/// Per texel of a bordered texture, what the 2 x 2 block it tops left gives
/// without weighing, a byte a texel: an index into 256 colours, of which 0
/// is clear, BilinearTexture::kMixed a block that must be weighed and the
/// rest plain colours. A byte where a colour was four bytes: what the
/// sampling of a frame left alone reads from memory most.
struct BlockMap {
  const uint8_t* blocks;    // null: no map
  const uint32_t* colours;  // 256 of them
  uint32_t At(size_t texel) const { return colours[blocks[texel]]; }
};

/// A texture made ready for bilinear sampling, once: a copy with a border
/// of one texel repeating the edges all round, so that samples up to a
/// texel past the edges need no clamping, and for flat art a block map.
class BilinearTexture {
 public:
  /// In the block map: a block that must be weighed. It is clear, so never
  /// the colour of a plain block; also its index.
  static constexpr uint32_t kMixed = 1;

  explicit BilinearTexture(const TexelGrid& texture);

  /// The copy with its border: two texels wider and higher.
  TexelGrid Bordered() const { return {_texels.data(), _width, _height}; }
  /// The copy's block map: per block, its colour when the four texels are
  /// one of the texture's 254 commonest plain colours, 0 when all four are
  /// clear, else kMixed. Without blocks when too few are plain for the map
  /// to save time.
  BlockMap Blocks() const { return {_blocks.empty() ? nullptr : _blocks.data(), _colours.data()}; }

 private:
  int _width, _height;
  std::vector<uint32_t> _texels;
  std::vector<uint8_t> _blocks;
  std::array<uint32_t, 256> _colours{};
};

/// Sets `count` pixels to `argb`, alpha included.
void Paint(uint32_t* dst, size_t count, uint32_t argb);

/// Lays `argb` over `count` pixels by its alpha.
void Fill(uint32_t* dst, int count, uint32_t argb);

/// Lays the texels holding the span's positions (the position's whole part,
/// clamped to the texture) over `count` pixels, tinted.
void Nearest(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint);

/// Lays bilinear samples (texel centres at whole positions of the original
/// texture, edges clamped) over `count` pixels, tinted.
void Bilinear(uint32_t* dst, int count, const BilinearTexture& texture, SpanStep step, const Tint& tint);

/// Writes to `out` the `count` samples Nearest and Bilinear would lay over
/// a span, as they are: untinted, unblended.
void SampleNearest(uint32_t* out, int count, const TexelGrid& texture, SpanStep step);
void SampleBilinear(uint32_t* out, int count, const BilinearTexture& texture, SpanStep step);

/// Lays `count` tinted texels of `src` over `dst` by their alpha: the
/// destination moves towards the texel (alpha forced to 255) by alpha/255,
/// every channel rounded down. Blend is the fast one; BlendPortable is the
/// plain C++ one it must match, used where there is no SSE2.
void Blend(uint32_t* dst, const uint32_t* src, int count, const Tint& tint);
void BlendPortable(uint32_t* dst, const uint32_t* src, int count, const Tint& tint);

}  // namespace engine::span
