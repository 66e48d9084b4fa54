// The software backend's inner loops: one row span of a quad, sampled from
// its texture (nearest or bilinear) or of one colour, laid over the surface
// by alpha. SSE2 where the processor has it, the same results everywhere.
#pragma once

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
/// pixel moves, in 16.16 fixed-point texels.
struct SpanStep {
  int32_t u, v, du, dv;
};

/// For bilinear sampling of flat art, per texel, what the 2 x 2 block of
/// texels it tops left gives without weighing: its colour when the four are
/// one colour, 0 when all four are clear, else kMixed.
struct BlockMap {
  static constexpr uint32_t kMixed = 1;  // clear, so never a block's colour
  std::vector<uint32_t> plain;
  /// Whether enough blocks are plain for the map to save time.
  bool useful = false;
};

/// The block map of a texture; flat art has large plain areas.
BlockMap MapBlocks(const TexelGrid& texture);

/// Lays `argb` over `count` pixels by its alpha.
void Fill(uint32_t* dst, int count, uint32_t argb);

/// Lays the texels holding the span's positions (the position's whole part,
/// clamped to the texture) over `count` pixels, tinted.
void Nearest(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint);

/// Lays bilinear samples (texel centres at whole positions, edges clamped)
/// over `count` pixels, tinted. `blocks`, when not null, is the texture's
/// useful block map, which spares weighing plain blocks.
void Bilinear(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint,
              const BlockMap* blocks);

/// Lays `count` tinted texels of `src` over `dst` by their alpha: the
/// destination moves towards the texel (alpha forced to 255) by alpha/255,
/// every channel rounded down. Blend is the fast one; BlendPortable is the
/// plain C++ one it must match, used where there is no SSE2.
void Blend(uint32_t* dst, const uint32_t* src, int count, const Tint& tint);
void BlendPortable(uint32_t* dst, const uint32_t* src, int count, const Tint& tint);

}  // namespace engine::span
