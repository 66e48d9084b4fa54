#include "engine/render/span_fill.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::span {
namespace {

// Samples are gathered into a buffer of this many pixels, then blended in
// one go: the blend runs four pixels at a time whatever the sampling.
constexpr int kChunk = 256;

uint32_t Factor(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 256)); }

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
  const __m128i factors = _mm_set_epi16(static_cast<short>(tint.a), static_cast<short>(tint.r),
                                        static_cast<short>(tint.g), static_cast<short>(tint.b),
                                        static_cast<short>(tint.a), static_cast<short>(tint.r),
                                        static_cast<short>(tint.g), static_cast<short>(tint.b));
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
#endif

/// The position of a span's i-th pixel as the span steps it, in 32 bits
/// (wrapping like the sums it stands for), and exactly, to see past a wrap.
inline int32_t WrappedAt(int32_t start, int32_t step, int i) {
  return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(step) * static_cast<uint32_t>(i));
}
inline int64_t ExactAt(int32_t start, int32_t step, int i) { return start + static_cast<int64_t>(step) * i; }

struct NearestSampler {
  /// Positions below this many texels need no clamping (texels [0, size)).
  static constexpr int kReach = 0;
  static uint32_t Inside(const TexelGrid& t, int32_t u, int32_t v) { return t.texels[(v >> 16) * t.width + (u >> 16)]; }
  static uint32_t Clamped(const TexelGrid& t, int32_t u, int32_t v) {
    return t.texels[std::clamp(v >> 16, 0, t.height - 1) * t.width + std::clamp(u >> 16, 0, t.width - 1)];
  }
};

struct BilinearSampler {
  static constexpr int kReach = 1;  // the right and lower neighbours are read too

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
  [[gnu::always_inline]] static uint32_t Inside(const TexelGrid& t, int32_t u, int32_t v) {
    const uint32_t* at = t.texels + (v >> 16) * t.width + (u >> 16);
    return Weigh(at[0], at[1], at[t.width], at[t.width + 1], u, v);
  }
  static uint32_t Clamped(const TexelGrid& t, int32_t u, int32_t v) {
    int x0 = u >> 16, y0 = v >> 16;
    int xa = std::clamp(x0, 0, t.width - 1), xb = std::clamp(x0 + 1, 0, t.width - 1);
    const uint32_t* top = t.texels + std::clamp(y0, 0, t.height - 1) * t.width;
    const uint32_t* bottom = t.texels + std::clamp(y0 + 1, 0, t.height - 1) * t.width;
    return Weigh(top[xa], top[xb], bottom[xa], bottom[xb], u, v);
  }
};

/// Whether the span's i-th pixel can be sampled without clamping.
template <class Sampler>
inline bool Inside(const TexelGrid& t, SpanStep s, int i) {
  int64_t u = ExactAt(s.u, s.du, i), v = ExactAt(s.v, s.dv, i);
  return u >= 0 && v >= 0 && u < static_cast<int64_t>(t.width - Sampler::kReach) << 16 &&
         v < static_cast<int64_t>(t.height - Sampler::kReach) << 16;
}

#if defined(__SSE2__)
/// Bilinear samples of `count` pixels from position (u, v) by (du, dv),
/// every one inside the texture (a right and a lower neighbour to read),
/// four at a time; the same sums as BilinearSampler::Weigh. Needs a texture
/// under 32768 texels a side, for 16-bit lanes.
int GatherBilinearSse2(uint32_t* out, const TexelGrid& t, int32_t u, int32_t v, int32_t du, int32_t dv, int count) {
  auto four = [](int32_t start, int32_t step) {
    return _mm_set_epi32(WrappedAt(start, step, 3), WrappedAt(start, step, 2), WrappedAt(start, step, 1), start);
  };
  __m128i us = four(u, du), vs = four(v, dv);
  const __m128i usStep = _mm_set1_epi32(WrappedAt(0, du, 4)), vsStep = _mm_set1_epi32(WrappedAt(0, dv, 4));
  const __m128i zero = _mm_setzero_si128(), bytes = _mm_set1_epi32(0xFF), rows = _mm_set1_epi32(0xFFFF0000u);
  const __m128i rowMul = _mm_set1_epi32(t.width << 16 | 1);
  const __m128i full = _mm_set1_epi16(256);
  int i = 0;
  for (; i + 4 <= count; i += 4, us = _mm_add_epi32(us, usStep), vs = _mm_add_epi32(vs, vsStep)) {
    // Texel index y * width + x of each top left texel: (x, y) in 16-bit halves, one multiply-add.
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at),
                    _mm_madd_epi16(_mm_or_si128(_mm_and_si128(vs, rows), _mm_srli_epi32(us, 16)), rowMul));
    // The weights of Weigh, for the four pixels at once: fx, fy in the halves of f, fy, fx in those of g.
    __m128i f = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(us, 8), bytes), _mm_and_si128(_mm_srli_epi32(vs, 8), bytes));
    __m128i g = _mm_shuffle_epi32(f, 0x4E);
    __m128i w11 = _mm_srli_epi16(_mm_mullo_epi16(f, g), 8);
    __m128i w10w01 = _mm_sub_epi16(f, w11);
    __m128i w00 = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(full, f), g), w11);
    // Per pixel a pair of weights for the left texels (top, bottom) and one for the right.
    __m128i left = _mm_unpacklo_epi16(w00, _mm_srli_si128(w10w01, 8));
    __m128i right = _mm_unpacklo_epi16(w10w01, w11);
    __m128i sums[4];
    auto weigh = [&](int k, __m128i leftPair, __m128i rightPair) {
      const uint32_t* texel = t.texels + at[k];
      __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel));
      __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel + t.width));
      // Each channel's top and bottom texel side by side, left texels then right.
      __m128i columns = _mm_unpacklo_epi8(top, bottom);
      __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(columns, zero), leftPair),
                                  _mm_madd_epi16(_mm_unpackhi_epi8(columns, zero), rightPair));
      sums[k] = _mm_srli_epi32(sum, 8);
    };
    weigh(0, _mm_shuffle_epi32(left, 0x00), _mm_shuffle_epi32(right, 0x00));
    weigh(1, _mm_shuffle_epi32(left, 0x55), _mm_shuffle_epi32(right, 0x55));
    weigh(2, _mm_shuffle_epi32(left, 0xAA), _mm_shuffle_epi32(right, 0xAA));
    weigh(3, _mm_shuffle_epi32(left, 0xFF), _mm_shuffle_epi32(right, 0xFF));
    __m128i pixels = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pixels);
  }
  return i;
}
#endif

/// Samples pixels [first, first + count) of the span into `out`.
template <class Sampler>
void Gather(uint32_t* out, const TexelGrid& t, SpanStep s, int first, int count) {
  // Only the ends of a span run off the texture, the positions being linear:
  // clamp there, and sample the stretch between without checks.
  int begin = first, end = first + count;
  for (; begin < end && !Inside<Sampler>(t, s, begin); ++begin) {
    out[begin - first] = Sampler::Clamped(t, WrappedAt(s.u, s.du, begin), WrappedAt(s.v, s.dv, begin));
  }
  for (; end > begin && !Inside<Sampler>(t, s, end - 1); --end) {
    out[end - 1 - first] = Sampler::Clamped(t, WrappedAt(s.u, s.du, end - 1), WrappedAt(s.v, s.dv, end - 1));
  }
  int32_t u = WrappedAt(s.u, s.du, begin), v = WrappedAt(s.v, s.dv, begin);
#if defined(__SSE2__)
  if constexpr (std::is_same_v<Sampler, BilinearSampler>) {
    if (t.width < 32768 && t.height < 32768) {
      int done = GatherBilinearSse2(out + (begin - first), t, u, v, s.du, s.dv, end - begin);
      begin += done;
      u = WrappedAt(u, s.du, done);
      v = WrappedAt(v, s.dv, done);
    }
  }
#endif
  for (int i = begin; i < end; ++i, u += s.du, v += s.dv) out[i - first] = Sampler::Inside(t, u, v);
}

template <class Sampler>
void SampledSpan(uint32_t* dst, int count, const TexelGrid& t, SpanStep s, const Tint& tint) {
  uint32_t samples[kChunk];
  for (int first = 0; first < count; first += kChunk) {
    int n = std::min(kChunk, count - first);
    Gather<Sampler>(samples, t, s, first, n);
    Blend(dst + first, samples, n, tint);
  }
}

}  // namespace

Tint::Tint(Color c) : r(Factor(c.r)), g(Factor(c.g)), b(Factor(c.b)), a(Factor(c.a)) {}

void Fill(uint32_t* dst, int count, uint32_t argb) {
  if ((argb >> 24) == 255) {
    std::fill_n(dst, count, argb);
    return;
  }
  uint32_t run[kChunk];
  std::fill_n(run, std::min(count, kChunk), argb);
  const Tint white(Color::White());
  for (int first = 0; first < count; first += kChunk) Blend(dst + first, run, std::min(kChunk, count - first), white);
}

void Nearest(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint) {
  // A picture drawn at its size, upright, reads a row of texels as it is.
  if (step.dv == 0 && step.du == 1 << 16 && Inside<NearestSampler>(texture, step, 0) &&
      Inside<NearestSampler>(texture, step, count - 1)) {
    Blend(dst, texture.texels + (step.v >> 16) * texture.width + (step.u >> 16), count, tint);
    return;
  }
  SampledSpan<NearestSampler>(dst, count, texture, step, tint);
}

void Bilinear(uint32_t* dst, int count, const TexelGrid& texture, SpanStep step, const Tint& tint) {
  SampledSpan<BilinearSampler>(dst, count, texture, step, tint);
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
