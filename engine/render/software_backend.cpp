#include "engine/render/software_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace engine {
namespace {

/// Mixes two pixels with weight w (0..256) of b, two channels per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t v = 256 - w;
  uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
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

/// A quad's colour as channel factors of 0..256.
struct Tint {
  uint32_t r, g, b, a;
  explicit Tint(Color c) : r(Factor(c.r)), g(Factor(c.g)), b(Factor(c.b)), a(Factor(c.a)) {}
  bool White() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  uint32_t Apply(uint32_t c) const {
    return (((c >> 24) * a) >> 8) << 24 | ((((c >> 16) & 0xFF) * r) >> 8) << 16 | ((((c >> 8) & 0xFF) * g) >> 8) << 8 |
           (((c & 0xFF) * b) >> 8);
  }
  static uint32_t Factor(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 256)); }
};

/// Texture position along a span, in 16.16 fixed-point texels.
struct SpanStart {
  int32_t u, v, du, dv;
};

/// A texture's pixels held in locals, so that writes to the surface don't
/// make the compiler read the texture's fields again for every pixel.
struct Texels {
  const uint32_t* texels;
  int w, h;
};

/// The bilinear sample at 16.16 texel position (u, v) (texel centres at
/// whole numbers), the edges clamped.
[[gnu::always_inline]] inline uint32_t Bilinear(Texels t, int32_t u, int32_t v) {
  const uint32_t* texels = t.texels;
  const int w = t.w, h = t.h;
  int x0 = u >> 16, y0 = v >> 16;
  uint32_t t00, t10, t01, t11;
  if (static_cast<unsigned>(x0) < static_cast<unsigned>(w - 1) && static_cast<unsigned>(y0) < static_cast<unsigned>(h - 1)) {
    const uint32_t* at = texels + y0 * w + x0;
    t00 = at[0], t10 = at[1], t01 = at[w], t11 = at[w + 1];
  } else {
    int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const uint32_t* top = texels + std::clamp(y0, 0, h - 1) * w;
    const uint32_t* bottom = texels + std::clamp(y0 + 1, 0, h - 1) * w;
    t00 = top[xa], t10 = top[xb], t01 = bottom[xa], t11 = bottom[xb];
  }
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

inline uint32_t Nearest(Texels t, int32_t u, int32_t v) {
  return t.texels[std::clamp(v >> 16, 0, t.h - 1) * t.w + std::clamp(u >> 16, 0, t.w - 1)];
}

template <bool kBilinear, bool kTinted>
void TexturedSpan(uint32_t* dst, int count, const Texture& texture, SpanStart s, const Tint& tint) {
  const Texels t{texture.pixels.data(), texture.width, texture.height};
  const Tint tinted = tint;
  int32_t u = s.u, v = s.v;
  for (int i = 0; i < count; ++i, u += s.du, v += s.dv) {
    uint32_t c = kBilinear ? Bilinear(t, u, v) : Nearest(t, u, v);
    if constexpr (kTinted) c = tinted.Apply(c);
    Over(dst[i], c);
  }
}

using SpanFunction = void (*)(uint32_t*, int, const Texture&, SpanStart, const Tint&);

SpanFunction PickSpan(Sampling sampling, bool tinted) {
  if (sampling == Sampling::Bilinear) return tinted ? TexturedSpan<true, true> : TexturedSpan<true, false>;
  return tinted ? TexturedSpan<false, true> : TexturedSpan<false, false>;
}

/// Whether every sample of the span lands within 1/256 texel of a texel
/// centre, where bilinear sampling gives the texel itself (pictures drawn at
/// their size); if so, moves the span onto the centres.
bool SnapToTexelCentres(SpanStart& s, int count) {
  auto off = [](int32_t f) {
    int32_t r = f & 0xFFFF;
    return r > 0x8000 ? 0x10000 - r : r;
  };
  if (off(s.u) + static_cast<int64_t>(off(s.du)) * count >= 256) return false;
  if (off(s.v) + static_cast<int64_t>(off(s.dv)) * count >= 256) return false;
  auto snap = [](int32_t f) { return static_cast<int32_t>((static_cast<uint32_t>(f) + 0x8000u) & 0xFFFF0000u); };
  s = {snap(s.u), snap(s.v), snap(s.du), snap(s.dv)};
  return true;
}

inline int32_t Fixed(float v) { return static_cast<int32_t>(v * 65536.0f + (v >= 0 ? 0.5f : -0.5f)); }

/// A value that varies linearly over the view: c + dx * x + dy * y.
struct Plane {
  float c = 0, dx = 0, dy = 0;
  float At(float x, float y) const { return c + dx * x + dy * y; }
};

/// The plane through three points' values; false when the points are in a line.
bool PlaneThrough(const Vector2 (&p)[3], const float (&value)[3], Plane& out) {
  float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
  float det = ax * by - bx * ay;
  if (std::fabs(det) < 1e-6f) return false;
  float da = value[1] - value[0], db = value[2] - value[0];
  out.dx = (da * by - db * ay) / det;
  out.dy = (db * ax - da * bx) / det;
  out.c = value[0] - out.dx * p[0].x - out.dy * p[0].y;
  return true;
}

/// The pixels [x0, x1) x [y0, y1) a quad may cover.
struct PixelBox {
  int x0, y0, x1, y1;
};

/// The surface, cut to the clip's pixels (those whose centres lie inside);
/// a clip that isn't finite holds nothing.
PixelBox ClipBox(const std::optional<ClipRect>& clip, int width, int height) {
  if (!clip) return {0, 0, width, height};
  const float edges[4] = {clip->min.x, clip->min.y, clip->max.x, clip->max.y};
  for (float e : edges) {
    if (!std::isfinite(e)) return {0, 0, 0, 0};
  }
  auto cut = [](float edge, int limit) {
    return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), 0.0f, static_cast<float>(limit)));
  };
  return {cut(edges[0], width), cut(edges[1], height), cut(edges[2], width), cut(edges[3], height)};
}

/// Calls row(y, x0, x1) for the pixels whose centres lie inside the convex
/// polygon, one half-open span [x0, x1) a row, clipped to the box.
template <class Row>
void ForEachSpan(const Vector2* points, int n, PixelBox box, Row&& row) {
  struct Edge {
    float x0, y0, slope, yLow, yHigh;
  };
  Edge edges[4];
  int edgeCount = 0;
  float top = points[0].y, bottom = points[0].y;
  for (int i = 0; i < n; ++i) {
    const Vector2& a = points[i];
    const Vector2& b = points[i + 1 < n ? i + 1 : 0];
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    if (a.y == b.y) continue;  // level edges bound no row
    edges[edgeCount++] = {a.x, a.y, (b.x - a.x) / (b.y - a.y), std::min(a.y, b.y), std::max(a.y, b.y)};
  }
  int yBegin = std::max(box.y0, static_cast<int>(std::ceil(top - 0.5f)));
  int yEnd = std::min(box.y1, static_cast<int>(std::ceil(bottom - 0.5f)));
  for (int y = yBegin; y < yEnd; ++y) {
    float yc = y + 0.5f;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (int i = 0; i < edgeCount; ++i) {
      const Edge& e = edges[i];
      if (yc < e.yLow || yc >= e.yHigh) continue;  // the edge doesn't cross this row
      float x = e.x0 + (yc - e.y0) * e.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    int x0 = std::max(box.x0, static_cast<int>(std::ceil(left - 0.5f)));
    int x1 = std::min(box.x1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) row(y, x0, x1);
  }
}

struct Polygon {
  Vector2 points[4];
  Vector2 uvs[4];
  int count;
};

}  // namespace

SoftwareBackend::SoftwareBackend()
    : _width(static_cast<int>(kViewWidth)), _height(static_cast<int>(kViewHeight)), _pixels(_width * _height) {}

void SoftwareBackend::BeginFrame() { std::fill(_pixels.begin(), _pixels.end(), 0xFF000000u); }

void SoftwareBackend::Clear(Color color) { std::fill(_pixels.begin(), _pixels.end(), ToArgb(color)); }

void SoftwareBackend::Draw(const DrawList& list) {
  for (const engine::DrawQuad& quad : list.quads) DrawQuad(quad);
}

void SoftwareBackend::DrawQuad(const engine::DrawQuad& quad) {
  const Texture* texture = quad.texture.get();
  if (texture && (texture->width <= 0 || texture->height <= 0 ||
                  texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height)) {
    return;
  }
  Tint tint(quad.color);
  if (tint.a == 0) return;

  const auto& c = quad.corners;
  const auto& uv = quad.uvs;
  auto near = [](Vector2 a, Vector2 b, float within) {
    return std::fabs(a.x - b.x) <= within && std::fabs(a.y - b.y) <= within;
  };
  // A parallelogram with a matching texture map is one affine polygon; any
  // other quad is drawn as two triangles.
  Polygon parts[2];
  int partCount = 1;
  if (near(c[0] + c[2], c[1] + c[3], 0.01f) && near(uv[0] + uv[2], uv[1] + uv[3], 1e-5f)) {
    parts[0] = {{c[0], c[1], c[2], c[3]}, {uv[0], uv[1], uv[2], uv[3]}, 4};
  } else {
    parts[0] = {{c[0], c[1], c[2]}, {uv[0], uv[1], uv[2]}, 3};
    parts[1] = {{c[0], c[2], c[3]}, {uv[0], uv[2], uv[3]}, 3};
    partCount = 2;
  }

  uint32_t solid = ToArgb(quad.color);
  SpanFunction span = PickSpan(_sampling, !tint.White());
  SpanFunction exact = PickSpan(Sampling::Nearest, !tint.White());
  float half = _sampling == Sampling::Bilinear ? 0.5f : 0.0f;  // bilinear samples between texel centres
  const PixelBox box = ClipBox(quad.clip, _width, _height);
  for (int p = 0; p < partCount; ++p) {
    const Polygon& poly = parts[p];
    Plane u, v;
    if (texture) {
      const Vector2 corners[3] = {poly.points[0], poly.points[1], poly.points[poly.count - 1]};
      const Vector2* t = poly.uvs;
      const float us[3] = {t[0].x * texture->width - half, t[1].x * texture->width - half,
                           t[poly.count - 1].x * texture->width - half};
      const float vs[3] = {t[0].y * texture->height - half, t[1].y * texture->height - half,
                           t[poly.count - 1].y * texture->height - half};
      if (!PlaneThrough(corners, us, u) || !PlaneThrough(corners, vs, v)) continue;
    }
    ForEachSpan(poly.points, poly.count, box, [&](int y, int x0, int x1) {
      uint32_t* row = _pixels.data() + static_cast<size_t>(y) * _width + x0;
      int count = x1 - x0;
      if (!texture) {
        if ((solid >> 24) == 255) {
          std::fill_n(row, count, solid);
        } else {
          for (int i = 0; i < count; ++i) Over(row[i], solid);
        }
        return;
      }
      float xc = x0 + 0.5f, yc = y + 0.5f;
      SpanStart start{Fixed(u.At(xc, yc)), Fixed(v.At(xc, yc)), Fixed(u.dx), Fixed(v.dx)};
      if (half > 0 && SnapToTexelCentres(start, count)) {
        start.u += 1 << 15;  // nearest sampling rounds down: aim at the middle of the texel
        start.v += 1 << 15;
        exact(row, count, *texture, start, tint);
      } else {
        span(row, count, *texture, start, tint);
      }
    });
  }
}

uint32_t SoftwareBackend::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  return _pixels[static_cast<size_t>(y) * _width + x];
}

bool SoftwareBackend::SavePng(const std::filesystem::path& file) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(_pixels.data()), _width, _height, 32,
                                                            _width * 4, SDL_PIXELFORMAT_ARGB8888);
  bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved) Log::Error("could not save the screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
