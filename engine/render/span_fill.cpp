#include "engine/render/span_fill.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::span {
namespace {

// Samples are gathered into a buffer of this many pixels, then blended in
// one go: the blend runs four pixels at a time whatever the sampling.
constexpr int kChunk = 256;

uint32_t Factor(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 256)); }

const Tint kUntinted(Color::White());

/// Mixes two pixels with weight w (0..256) of b, two channels per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t v = 256 - w;
  uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

inline uint32_t Apply(const Tint& t, uint32_t c) {
  return (((c >> 24) * t.a) >> 8) << 24 | ((((c >> 16) & 0xFF) * t.r) >> 8) << 16 |
         ((((c >> 8) & 0xFF) * t.g) >> 8) << 8 | (((c & 0xFF) * t.b) >> 8);
}

/// Draws `src` over `dst` by the source's alpha; the result's alpha is
/// that of the source laid over the destination.
inline void Over(uint32_t& dst, uint32_t src) {
  uint32_t a = src >> 24;
  if (a == 0) return;
  if (a == 255) {
    dst = src;
    return;
  }
  dst = Mix(dst, src | 0xFF000000u, a + (a >> 7));
}

template <bool kTinted>
void BlendScalar(uint32_t* dst, const uint32_t* src, int count, const Tint& tint) {
  for (int i = 0; i < count; ++i) Over(dst[i], kTinted ? Apply(tint, src[i]) : src[i]);
}

/// The position of a span's i-th pixel as the span steps it, in 32 bits
/// (wrapping like the sums it stands for), and exactly, to see past a wrap.
inline int32_t WrappedAt(int32_t start, int32_t step, int i) {
  return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(step) * static_cast<uint32_t>(i));
}
inline int64_t ExactAt(int32_t start, int32_t step, int i) { return start + static_cast<int64_t>(step) * i; }

struct NearestSampler {
  /// How many texels right of and below its own a sample reads.
  static constexpr int kReach = 0;
  static uint32_t Clamped(const TexelGrid& t, int32_t u, int32_t v) {
    return t.texels[std::clamp(v >> 16, 0, t.height - 1) * t.width + std::clamp(u >> 16, 0, t.width - 1)];
  }
};

struct BilinearSampler {
  static constexpr int kReach = 1;

  /// The sample between four texels, weighted by the position's fraction.
  [[gnu::always_inline]] static uint32_t Weigh(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, int32_t u,
                                               int32_t v) {
    // Flat art has large areas of one colour, and of nothing at all.
    if (t00 == t10 && t00 == t01 && t00 == t11) return t00;
    if (((t00 | t10 | t01 | t11) >> 24) == 0) return 0;
    // Four weights summing to 256 keep every lane of the packed sums in 16 bits.
    uint32_t fx = (u >> 8) & 0xFF, fy = (v >> 8) & 0xFF;
    uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
    constexpr uint32_t kLanes = 0x00FF00FFu;
    uint32_t rb = ((t00 & kLanes) * w00 + (t10 & kLanes) * w10 + (t01 & kLanes) * w01 + (t11 & kLanes) * w11) >> 8;
    uint32_t ag = ((t00 >> 8) & kLanes) * w00 + ((t10 >> 8) & kLanes) * w10 + ((t01 >> 8) & kLanes) * w01 +
                  ((t11 >> 8) & kLanes) * w11;
    return (rb & kLanes) | (ag & ~kLanes);
  }
  /// The sample at a position whose block lies inside the texture.
  static uint32_t At(const TexelGrid& t, int32_t u, int32_t v) {
    const uint32_t* at = t.texels + static_cast<ptrdiff_t>(v >> 16) * t.width + (u >> 16);
    return Weigh(at[0], at[1], at[t.width], at[t.width + 1], u, v);
  }
  static uint32_t Clamped(const TexelGrid& t, int32_t u, int32_t v) {
    int x0 = u >> 16, y0 = v >> 16;
    int xa = std::clamp(x0, 0, t.width - 1), xb = std::clamp(x0 + 1, 0, t.width - 1);
    const uint32_t* top = t.texels + static_cast<ptrdiff_t>(std::clamp(y0, 0, t.height - 1)) * t.width;
    const uint32_t* bottom = t.texels + static_cast<ptrdiff_t>(std::clamp(y0 + 1, 0, t.height - 1)) * t.width;
    return Weigh(top[xa], top[xb], bottom[xa], bottom[xb], u, v);
  }
};

#if defined(__SSE2__)
/// Two pixels as eight 16-bit channels: the tinted source over the
/// destination. Over's three cases are one formula here: with weight
/// alpha + alpha / 128 (0..256), alpha 0 keeps the destination and alpha 255
/// gives the source.
template <bool kTinted>
inline __m128i LayTwo(__m128i dst16, __m128i src16, __m128i factors) {
  if constexpr (kTinted) src16 = _mm_srli_epi16(_mm_mullo_epi16(src16, factors), 8);
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src16, 0xFF), 0xFF);
  __m128i w = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
  src16 = _mm_or_si128(src16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // Each product and their sum stay within 255 * 256, so 16 bits hold them.
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dst16, _mm_sub_epi16(_mm_set1_epi16(256), w)), _mm_mullo_epi16(src16, w));
  return _mm_srli_epi16(sum, 8);
}

template <bool kTinted>
void BlendSse2(uint32_t* dst, const uint32_t* src, int count, const Tint& tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i factors = _mm_set_epi16(
      static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b),
      static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_and_si128(s, alphas);
    // Flat art comes in runs of clear and of opaque texels: skip or copy them.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    if (!kTinted && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i low = LayTwo<kTinted>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), factors);
    __m128i high = LayTwo<kTinted>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), factors);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
  }
  BlendScalar<kTinted>(dst + i, src + i, count - i, tint);
}

/// Whether a texture is small enough for positions and indices in 16-bit lanes.
inline bool FitsLanes(const TexelGrid& t) { return t.width < 32768 && t.height < 32768; }

/// What TexelIndices multiplies by: (1, width) in the 16-bit halves of each lane.
inline __m128i RowMul(int width) { return _mm_set1_epi32(width << 16 | 1); }

/// The texel index y * width + x of four positions inside the texture:
/// x and y in the 16-bit halves of each lane, weighed by one multiply-add.
inline void TexelIndices(__m128i us, __m128i vs, __m128i rowMul, uint32_t (&at)[4]) {
  __m128i xy = _mm_or_si128(_mm_and_si128(vs, _mm_set1_epi32(static_cast<int>(0xFFFF0000u))), _mm_srli_epi32(us, 16));
  _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(xy, rowMul));
}

/// The bilinear samples of four positions whose blocks lie inside the
/// texture: the sums of BilinearSampler::Weigh, without its shortcuts.
[[gnu::always_inline]] inline __m128i WeighFour(const TexelGrid& t, __m128i us, __m128i vs) {
  alignas(16) uint32_t at[4];
  TexelIndices(us, vs, RowMul(t.width), at);
  // The weights for the four pixels at once: fx, fy in the halves of f, fy, fx in those of g.
  const __m128i bytes = _mm_set1_epi32(0xFF);
  __m128i f = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(us, 8), bytes), _mm_and_si128(_mm_srli_epi32(vs, 8), bytes));
  __m128i g = _mm_shuffle_epi32(f, 0x4E);
  __m128i w11 = _mm_srli_epi16(_mm_mullo_epi16(f, g), 8);
  __m128i w10w01 = _mm_sub_epi16(f, w11);
  __m128i w00 = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), f), g), w11);
  // Per pixel a pair of weights for its left texels (top, bottom), one for its right ones.
  __m128i left = _mm_unpacklo_epi16(w00, _mm_srli_si128(w10w01, 8));
  __m128i right = _mm_unpacklo_epi16(w10w01, w11);
  const __m128i zero = _mm_setzero_si128();
  auto weigh = [&](int k, __m128i leftPair, __m128i rightPair) {
    const uint32_t* texel = t.texels + at[k];
    __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel));
    __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel + t.width));
    // Each channel's top and bottom texel side by side, left texels then right.
    __m128i columns = _mm_unpacklo_epi8(top, bottom);
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(columns, zero), leftPair),
                                _mm_madd_epi16(_mm_unpackhi_epi8(columns, zero), rightPair));
    return _mm_srli_epi32(sum, 8);
  };
  __m128i p0 = weigh(0, _mm_shuffle_epi32(left, 0x00), _mm_shuffle_epi32(right, 0x00));
  __m128i p1 = weigh(1, _mm_shuffle_epi32(left, 0x55), _mm_shuffle_epi32(right, 0x55));
  __m128i p2 = weigh(2, _mm_shuffle_epi32(left, 0xAA), _mm_shuffle_epi32(right, 0xAA));
  __m128i p3 = weigh(3, _mm_shuffle_epi32(left, 0xFF), _mm_shuffle_epi32(right, 0xFF));
  return _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
}

/// Four positions of a stretch side by side: those of pixels i[0..3].
inline __m128i FourAt(int32_t start, int32_t step, const int* i) {
  return _mm_set_epi32(WrappedAt(start, step, i[3]), WrappedAt(start, step, i[2]), WrappedAt(start, step, i[1]),
                       WrappedAt(start, step, i[0]));
}

/// Four positions of a stretch side by side: those of pixels 0..3.
inline __m128i FourFrom(int32_t start, int32_t step) {
  static constexpr int kFirst[4] = {0, 1, 2, 3};
  return FourAt(start, step, kFirst);
}

/// For each 4-bit mask, the positions of its clear bits and their number:
/// lists the pixels of a group of four still to be done, without a branch.
struct GroupLists {
  alignas(16) int32_t undone[16][4];
  int count[16];
  constexpr GroupLists() : undone{}, count{} {
    for (int mask = 0; mask < 16; ++mask) {
      for (int bit = 0; bit < 4; ++bit) {
        if (!(mask & (1 << bit))) undone[mask][count[mask]++] = bit;
      }
    }
  }
};
constexpr GroupLists kGroupLists;

/// Appends to `listed` the pixels of the group (first pixel in every lane of
/// `group`) whose bits are clear in `doneMask`; `listed` has room for four more.
inline void ListUndone(int* listed, size_t& count, unsigned doneMask, __m128i group) {
  __m128i bits = _mm_load_si128(reinterpret_cast<const __m128i*>(kGroupLists.undone[doneMask]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(listed + count), _mm_add_epi32(bits, group));
  count += kGroupLists.count[doneMask];
}

/// The block map's values for four texel indices.
inline __m128i PlainFour(const BlockMap& plain, const uint32_t (&at)[4]) {
  return _mm_set_epi32(static_cast<int>(plain.At(at[3])), static_cast<int>(plain.At(at[2])),
                       static_cast<int>(plain.At(at[1])), static_cast<int>(plain.At(at[0])));
}
#endif

/// Calls visit(i, index) with the texel index of each position
/// (u, v) + i * (du, dv), i in [0, count), all inside the texture.
template <class Visit>
inline void ForEachTexel(const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int count, Visit&& visit) {
  const int width = t.width;  // a local: stores through `visit` could otherwise change it
  int i = 0;
#if defined(__SSE2__)
  if (FitsLanes(t)) {
    __m128i us = FourFrom(u, du), vs = FourFrom(v, dv);
    const __m128i usStep = _mm_set1_epi32(WrappedAt(0, du, 4)), vsStep = _mm_set1_epi32(WrappedAt(0, dv, 4));
    const __m128i rowMul = RowMul(width);
    for (; i + 4 <= count; i += 4, us = _mm_add_epi32(us, usStep), vs = _mm_add_epi32(vs, vsStep)) {
      alignas(16) uint32_t at[4];
      TexelIndices(us, vs, rowMul, at);
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) visit(i + k, at[k]);
    }
  }
#endif
  for (; i < count; ++i) visit(i, (WrappedAt(v, dv, i) >> 16) * width + (WrappedAt(u, du, i) >> 16));
}

void GatherNearest(uint32_t* out, const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int count) {
  const uint32_t* texels = t.texels;
  ForEachTexel(t, u, v, du, dv, count, [out, texels](int i, uint32_t at) { out[i] = texels[at]; });
}

/// Writes to weighed[k] the bilinear sample of pixel listed[k] of a stretch
/// from (u, v) by (du, dv), inside the texture, k in [0, count); `listed`
/// and `weighed` have room for three more, used on the way.
void WeighListed(const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int* listed, int count,
                 uint32_t* weighed) {
  if (count == 0) return;
#if defined(__SSE2__)
  if (FitsLanes(t)) {
    // The last group of four is filled up with its last pixel, weighed for nothing.
    for (int k = 0; k < 3; ++k) listed[count + k] = listed[count - 1];
    for (int k = 0; k < count; k += 4) {
      __m128i samples = WeighFour(t, FourAt(u, du, listed + k), FourAt(v, dv, listed + k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(weighed + k), samples);
    }
    return;
  }
#endif
  for (int k = 0; k < count; ++k) {
    weighed[k] = BilinearSampler::At(t, WrappedAt(u, du, listed[k]), WrappedAt(v, dv, listed[k]));
  }
}

/// Bilinear samples of a stretch inside the texture.
void GatherBilinear(uint32_t* out, const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int count) {
  int i = 0;
#if defined(__SSE2__)
  if (FitsLanes(t)) {
    __m128i us = FourFrom(u, du), vs = FourFrom(v, dv);
    const __m128i usStep = _mm_set1_epi32(WrappedAt(0, du, 4)), vsStep = _mm_set1_epi32(WrappedAt(0, dv, 4));
    for (; i + 4 <= count; i += 4, us = _mm_add_epi32(us, usStep), vs = _mm_add_epi32(vs, vsStep)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), WeighFour(t, us, vs));
    }
  }
#endif
  for (; i < count; ++i) out[i] = BilinearSampler::At(t, WrappedAt(u, du, i), WrappedAt(v, dv, i));
}

/// GatherBilinear for a texture with a block map: every pixel first takes
/// its block's plain value, then the pixels on mixed blocks, listed on the
/// way, are weighed. No branch on the kind of block, which would be
/// mispredicted at every edge of the art.
void GatherBilinearMapped(uint32_t* out, const TexelGrid& t, const BlockMap& plain, int32_t u, int32_t v, int32_t du,
                          int32_t dv, int count) {
  int listed[kChunk + 4];
  size_t listedCount = 0;
  int i = 0;
#if defined(__SSE2__)
  if (FitsLanes(t)) {
    __m128i us = FourFrom(u, du), vs = FourFrom(v, dv), group = _mm_setzero_si128();
    const __m128i usStep = _mm_set1_epi32(WrappedAt(0, du, 4)), vsStep = _mm_set1_epi32(WrappedAt(0, dv, 4));
    const __m128i mixed = _mm_set1_epi32(BilinearTexture::kMixed), rowMul = RowMul(t.width), four = _mm_set1_epi32(4);
    for (; i + 4 <= count; i += 4) {
      alignas(16) uint32_t at[4];
      TexelIndices(us, vs, rowMul, at);
      __m128i p = PlainFour(plain, at);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), p);
      unsigned done = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(p, mixed)))) ^ 0xFu;
      ListUndone(listed, listedCount, done, group);
      us = _mm_add_epi32(us, usStep);
      vs = _mm_add_epi32(vs, vsStep);
      group = _mm_add_epi32(group, four);
    }
  }
#endif
  for (; i < count; ++i) {
    out[i] = plain.At(static_cast<size_t>(WrappedAt(v, dv, i) >> 16) * t.width + (WrappedAt(u, du, i) >> 16));
    if (out[i] == BilinearTexture::kMixed) listed[listedCount++] = i;
  }
  uint32_t weighed[kChunk + 4];
  const int n = static_cast<int>(listedCount);
  WeighListed(t, u, v, du, dv, listed, n, weighed);
  for (int k = 0; k < n; ++k) out[listed[k]] = weighed[k];
}

#if defined(__SSE2__)
/// Weighs the listed pixels of an untinted stretch (see WeighListed) and
/// lays them over the surface, four at a time; `listed` has room for three
/// more.
void LayListed(uint32_t* dst, const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int* listed,
               int count) {
  if (count == 0) return;
  // The last group is filled up with its last pixel: laid alike from the same pixel, it is written alike.
  for (int k = 0; k < 3; ++k) listed[count + k] = listed[count - 1];
  const __m128i zero = _mm_setzero_si128(), factors = _mm_set1_epi16(256);
  for (int k = 0; k < count; k += 4) {
    const int* i = listed + k;
    __m128i s = WeighFour(t, FourAt(u, du, i), FourAt(v, dv, i));
    __m128i d = _mm_set_epi32(static_cast<int>(dst[i[3]]), static_cast<int>(dst[i[2]]), static_cast<int>(dst[i[1]]),
                              static_cast<int>(dst[i[0]]));
    __m128i low = LayTwo<false>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), factors);
    __m128i high = LayTwo<false>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), factors);
    alignas(16) uint32_t laid[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(laid), _mm_packus_epi16(low, high));
    for (int j = 0; j < 4; ++j) dst[i[j]] = laid[j];
  }
}

/// Draws an untinted stretch of a texture with a block map straight onto
/// the surface: opaque plain blocks are copied, clear ones skipped, and the
/// rest, listed on the way, weighed and laid over. Most of flat art thus
/// skips both the weighing and the blending.
void DrawBilinearPlainFirst(uint32_t* dst, const TexelGrid& t, const BlockMap& plain, int32_t u, int32_t v, int32_t du,
                            int32_t dv, int count) {
  int listed[kChunk + 4];
  size_t listedCount = 0;
  __m128i us = FourFrom(u, du), vs = FourFrom(v, dv), group = _mm_setzero_si128();
  const __m128i usStep = _mm_set1_epi32(WrappedAt(0, du, 4)), vsStep = _mm_set1_epi32(WrappedAt(0, dv, 4));
  const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i rowMul = RowMul(t.width), four = _mm_set1_epi32(4);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    alignas(16) uint32_t at[4];
    TexelIndices(us, vs, rowMul, at);
    __m128i p = PlainFour(plain, at);
    __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(p, alphas), alphas);
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, d)));
    __m128i done = _mm_or_si128(opaque, _mm_cmpeq_epi32(p, zero));
    ListUndone(listed, listedCount, static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(done))), group);
    us = _mm_add_epi32(us, usStep);
    vs = _mm_add_epi32(vs, vsStep);
    group = _mm_add_epi32(group, four);
  }
  // The last few pixels alike, one by one.
  for (; i < count; ++i) {
    uint32_t p = plain.At(static_cast<size_t>(WrappedAt(v, dv, i) >> 16) * t.width + (WrappedAt(u, du, i) >> 16));
    if ((p >> 24) == 255) {
      dst[i] = p;
    } else if (p != 0) {
      listed[listedCount++] = i;
    }
  }
  LayListed(dst, t, u, v, du, dv, listed, static_cast<int>(listedCount));
}
#endif

/// Whether the span's i-th pixel can be sampled without clamping.
template <class Sampler>
inline bool Inside(const TexelGrid& t, SpanStep s, int i) {
  int64_t u = ExactAt(s.u, s.du, i), v = ExactAt(s.v, s.dv, i);
  return u >= 0 && v >= 0 && u < static_cast<int64_t>(t.width - Sampler::kReach) << 16 &&
         v < static_cast<int64_t>(t.height - Sampler::kReach) << 16;
}

/// Puts pixels [from, to) of a span one by one, with clamped samples:
/// put(pixel, sample).
template <class Sampler, class Put>
[[gnu::noinline]] void PutClamped(uint32_t* dst, int from, int to, const TexelGrid& t, SpanStep s, Put put) {
  for (int i = from; i < to; ++i) put(dst[i], Sampler::Clamped(t, WrappedAt(s.u, s.du, i), WrappedAt(s.v, s.dv, i)));
}

/// Goes along a span: the few pixels at its ends whose samples need
/// clamping one by one through put(pixel, sample), the stretch between them
/// a chunk at a time by stretch(dst, u, v, count), which needs no clamping.
template <class Sampler, class Put, class Stretch>
void AlongSpan(uint32_t* dst, int count, const TexelGrid& t, SpanStep s, Put put, Stretch&& stretch) {
  // Only the ends of a span can run off the texture, the positions being linear.
  int begin = 0, end = count;
  while (begin < end && !Inside<Sampler>(t, s, begin)) ++begin;
  while (end > begin && !Inside<Sampler>(t, s, end - 1)) --end;
  if (begin > 0) PutClamped<Sampler>(dst, 0, begin, t, s, put);
  if (end < count) PutClamped<Sampler>(dst, end, count, t, s, put);
  for (int first = begin; first < end; first += kChunk) {
    stretch(dst + first, WrappedAt(s.u, s.du, first), WrappedAt(s.v, s.dv, first), std::min(kChunk, end - first));
  }
}

/// Draws a span, tinted and laid over the surface, as AlongSpan goes.
template <class Sampler, class DrawInside>
void DrawSpan(uint32_t* dst, int count, const TexelGrid& t, SpanStep s, const Tint& tint, DrawInside&& drawInside) {
  AlongSpan<Sampler>(
      dst, count, t, s,
      [&tint](uint32_t& pixel, uint32_t sample) { Over(pixel, tint.White() ? sample : Apply(tint, sample)); },
      drawInside);
}

/// Writes a span's samples as they are, as AlongSpan goes.
template <class Sampler, class Gather>
void SampleSpan(uint32_t* out, int count, const TexelGrid& t, SpanStep s, Gather&& gather) {
  AlongSpan<Sampler>(
      out, count, t, s, [](uint32_t& pixel, uint32_t sample) { pixel = sample; }, gather);
}

/// A drawInside for DrawSpan that gathers samples with gather(out, u, v,
/// count), then blends them.
template <class Gather>
auto GatherThenBlend(const Tint& tint, Gather gather) {
  return [&tint, gather](uint32_t* dst, int32_t u, int32_t v, int count) {
    uint32_t samples[kChunk];
    gather(samples, u, v, count);
    Blend(dst, samples, count, tint);
  };
}

/// A gather(out, u, v, count) of bilinear samples of the bordered grid,
/// through its block map when it has one.
auto BilinearGather(const TexelGrid& grid, const BlockMap& plain, SpanStep s) {
  return [grid, plain, s](uint32_t* out, int32_t u, int32_t v, int n) {
    if (plain.blocks) {
      GatherBilinearMapped(out, grid, plain, u, v, s.du, s.dv, n);
    } else {
      GatherBilinear(out, grid, u, v, s.du, s.dv, n);
    }
  };
}

/// What the 2 x 2 block topped left by texel `i` of `t` gives unweighed:
/// 0 when clear, its colour when plain, else kMixed.
uint32_t BlockAt(const TexelGrid& t, size_t i) {
  const uint32_t t00 = t.texels[i], t10 = t.texels[i + 1], t01 = t.texels[i + t.width], t11 = t.texels[i + t.width + 1];
  if (((t00 | t10 | t01 | t11) >> 24) == 0) return 0;
  return t00 == t10 && t00 == t01 && t00 == t11 ? t00 : BilinearTexture::kMixed;
}

/// Makes the block map of a texture (see BilinearTexture::Blocks) into
/// `blocks` and `colours`; leaves `blocks` empty when it wouldn't save time.
/// A plain block of a colour past the commonest 254 is weighed, which
/// gives the same colour.
void MapBlocks(const TexelGrid& t, std::vector<uint8_t>& blocks, std::array<uint32_t, 256>& colours) {
  std::unordered_map<uint32_t, int64_t> plain;
  int64_t clear = 0;
  for (int y = 0; y + 1 < t.height; ++y) {
    for (int x = 0; x + 1 < t.width; ++x) {
      const uint32_t block = BlockAt(t, static_cast<size_t>(y) * t.width + x);
      if (block == 0) {
        ++clear;
      } else if (block != BilinearTexture::kMixed) {
        ++plain[block];
      }
    }
  }
  std::vector<std::pair<uint32_t, int64_t>> common(plain.begin(), plain.end());
  std::sort(common.begin(), common.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  common.resize(std::min(common.size(), colours.size() - 2));
  std::unordered_map<uint32_t, uint8_t> index;
  colours.fill(0);
  colours[BilinearTexture::kMixed] = BilinearTexture::kMixed;
  int64_t mapped = clear;
  for (size_t k = 0; k < common.size(); ++k) {
    colours[k + 2] = common[k].first;
    index[common[k].first] = static_cast<uint8_t>(k + 2);
    mapped += common[k].second;
  }
  // Weighing every pixel costs about as much as first looking each up in
  // the map and then weighing two in three: below half plain, go straight.
  blocks.clear();
  if (mapped * 2 < static_cast<int64_t>(t.width - 1) * (t.height - 1)) return;
  blocks.assign(static_cast<size_t>(t.width) * t.height, BilinearTexture::kMixed);  // the last row and column go unread
  for (int y = 0; y + 1 < t.height; ++y) {
    for (int x = 0; x + 1 < t.width; ++x) {
      const size_t i = static_cast<size_t>(y) * t.width + x;
      const uint32_t block = BlockAt(t, i);
      if (block == 0) {
        blocks[i] = 0;
      } else if (auto it = index.find(block); it != index.end()) {
        blocks[i] = it->second;
      }
    }
  }
}

}  // namespace

Tint::Tint(Color c) : r(Factor(c.r)), g(Factor(c.g)), b(Factor(c.b)), a(Factor(c.a)) {}

BilinearTexture::BilinearTexture(const TexelGrid& t)
    : _width(t.width + 2), _height(t.height + 2), _texels(static_cast<size_t>(_width) * _height) {
  for (int y = 0; y < _height; ++y) {
    const uint32_t* from = t.texels + static_cast<size_t>(std::clamp(y - 1, 0, t.height - 1)) * t.width;
    uint32_t* to = _texels.data() + static_cast<size_t>(y) * _width;
    to[0] = from[0];
    std::copy(from, from + t.width, to + 1);
    to[_width - 1] = from[t.width - 1];
  }
  MapBlocks(Bordered(), _blocks, _colours);
}

void Paint(uint32_t* dst, size_t count, uint32_t argb) {
  size_t i = 0;
#if defined(__SSE2__)
  // GCC at -O2 stores one pixel at a time; a whole surface is worth four.
  const __m128i four = _mm_set1_epi32(static_cast<int>(argb));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
#endif
  std::fill(dst + i, dst + count, argb);
}

void Fill(uint32_t* dst, int count, uint32_t argb) {
  if ((argb >> 24) == 255) {
    Paint(dst, count, argb);
    return;
  }
  uint32_t run[kChunk];
  std::fill_n(run, std::min(count, kChunk), argb);
  for (int first = 0; first < count; first += kChunk) {
    Blend(dst + first, run, std::min(kChunk, count - first), kUntinted);
  }
}

void Nearest(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint) {
  // A picture drawn at its size, upright, reads a row of texels as it is.
  if (step.dv == 0 && step.du == 1 << 16 && Inside<NearestSampler>(texture, step, 0) &&
      Inside<NearestSampler>(texture, step, count - 1)) {
    Blend(dst, texture.texels + static_cast<ptrdiff_t>(step.v >> 16) * texture.width + (step.u >> 16), count, tint);
    return;
  }
  DrawSpan<NearestSampler>(dst, count, texture, step, tint,
                           GatherThenBlend(tint, [&](uint32_t* out, int32_t u, int32_t v, int n) {
                             GatherNearest(out, texture, u, v, step.du, step.dv, n);
                           }));
}

void Bilinear(uint32_t* dst, int count, const BilinearTexture& texture, SpanStep step, const Tint& tint) {
  const TexelGrid grid = texture.Bordered();
  const SpanStep s{step.u + (1 << 16), step.v + (1 << 16), step.du, step.dv};  // the border shifts the texels
  const BlockMap plain = texture.Blocks();
#if defined(__SSE2__)
  if (plain.blocks && tint.White() && FitsLanes(grid)) {
    DrawSpan<BilinearSampler>(dst, count, grid, s, tint, [&](uint32_t* d, int32_t u, int32_t v, int n) {
      DrawBilinearPlainFirst(d, grid, plain, u, v, s.du, s.dv, n);
    });
    return;
  }
#endif
  DrawSpan<BilinearSampler>(dst, count, grid, s, tint, GatherThenBlend(tint, BilinearGather(grid, plain, s)));
}

void SampleNearest(uint32_t* out, int count, const TexelGrid& texture, SpanStep step) {
  SampleSpan<NearestSampler>(out, count, texture, step, [&](uint32_t* o, int32_t u, int32_t v, int n) {
    GatherNearest(o, texture, u, v, step.du, step.dv, n);
  });
}

void SampleBilinear(uint32_t* out, int count, const BilinearTexture& texture, SpanStep step) {
  const TexelGrid grid = texture.Bordered();
  const SpanStep s{step.u + (1 << 16), step.v + (1 << 16), step.du, step.dv};  // the border shifts the texels
  SampleSpan<BilinearSampler>(out, count, grid, s, BilinearGather(grid, texture.Blocks(), s));
}

void Blend(uint32_t* dst, const uint32_t* src, int count, const Tint& tint) {
#if defined(__SSE2__)
  if (tint.White()) {
    BlendSse2<false>(dst, src, count, tint);
  } else {
    BlendSse2<true>(dst, src, count, tint);
  }
#else
  BlendPortable(dst, src, count, tint);
#endif
}

void BlendPortable(uint32_t* dst, const uint32_t* src, int count, const Tint& tint) {
  if (tint.White()) {
    BlendScalar<false>(dst, src, count, tint);
  } else {
    BlendScalar<true>(dst, src, count, tint);
  }
}

}  // namespace engine::span
