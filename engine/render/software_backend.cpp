#include "engine/render/software_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/output_file.h"
#include "engine/render/span_fill.h"

namespace engine {
namespace {

/// Whether every sample of the span lands within 1/256 texel of a texel
/// centre, where bilinear sampling gives the texel itself (pictures drawn at
/// their size); if so, moves the span onto the centres.
bool SnapToTexelCentres(span::SpanStep& s, int count) {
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

/// A texel position in 16.16 fixed point, rounded; held within +-2^30
/// (NaN at the top), far past any texture, so that wild texture maps stay
/// safe to draw.
inline int32_t Fixed(float v) {
  constexpr float kLimit = 1073741824.0f;
  float f = v * 65536.0f + (v >= 0 ? 0.5f : -0.5f);
  return static_cast<int32_t>(f < kLimit ? (f > -kLimit ? f : -kLimit) : kLimit);
}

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

/// std::ceil for values well within int's range, in integer steps (SSE2
/// has no rounding instruction for it).
inline int Ceil(float x) {
  int whole = static_cast<int>(x);  // rounds towards zero: up for negative values already
  return whole + (static_cast<float>(whole) < x ? 1 : 0);
}

/// The first row whose centre lies at or below `y` (rows counting down
/// the view); `y` within a few rows of the surface.
int FirstRowFrom(float y) {
  int row = Ceil(y - 0.5f);
  // The difference may round either way; settle on the row by its centre.
  while (row + 0.5f < y) ++row;
  while (row - 0.5f >= y) --row;
  return row;
}

/// The first row at or below the view's `y`, as ForEachSpan bounds rows on a surface `height` rows high.
int RowFrom(float y, int height) { return std::clamp(FirstRowFrom(std::clamp(y, -2.0f, height + 2.0f)), 0, height); }

/// The first column at or right of `x`, as ForEachSpan bounds spans on a surface `width` pixels wide.
int ColumnFrom(float x, int width) { return std::clamp(Ceil(std::clamp(x, -2.0f, width + 2.0f) - 0.5f), 0, width); }

/// One row's run of covered pixels [x0, x1).
struct RowSpan {
  int y, x0, x1;
};

// Rows are worked out a batch at a time, so that the arithmetic of one row
// overlaps that of the next instead of waiting for the row drawn before.
constexpr int kRowBatch = 32;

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

/// Calls rows(spans, count) with the rows, top down, that have pixel
/// centres inside the convex polygon (finite points), up to kRowBatch at a
/// time, clipped to the surface and to the box.
template <class Rows>
void ForEachSpan(const Vector2* points, int n, int width, int height, PixelBox box, Rows&& rows) {
  struct Edge {
    float x0, y0, slope;
    int rowBegin, rowEnd;  // the rows whose centre the edge crosses
  };
  auto rowFrom = [height](float y) { return RowFrom(y, height); };
  auto column = [width](float x) { return ColumnFrom(x, width); };
  Edge edges[4];
  int edgeCount = 0;
  int cuts[8];
  int cutCount = 0;
  for (int i = 0; i < n; ++i) {
    const Vector2& a = points[i];
    const Vector2& b = points[i + 1 < n ? i + 1 : 0];
    if (a.y == b.y) continue;  // level edges bound no row
    Edge e{a.x, a.y, (b.x - a.x) / (b.y - a.y), rowFrom(std::min(a.y, b.y)), rowFrom(std::max(a.y, b.y))};
    if (e.rowBegin == e.rowEnd) continue;
    edges[edgeCount++] = e;
    cuts[cutCount++] = e.rowBegin;
    cuts[cutCount++] = e.rowEnd;
  }
  RowSpan batch[kRowBatch];
  int batched = 0;
  // At most eight cuts: sorted in place by insertion.
  for (int i = 1; i < cutCount; ++i) {
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  }
  // Between two cuts the same edges bound every row: find them once.
  for (int k = 0; k + 1 < cutCount; ++k) {
    const int from = cuts[k], to = cuts[k + 1];
    const Edge* bounds[4];
    int boundCount = 0;
    for (int i = 0; i < edgeCount; ++i) {
      if (edges[i].rowBegin <= from && edges[i].rowEnd >= to) bounds[boundCount++] = &edges[i];
    }
    for (int y = std::max(from, box.y0), end = std::min(to, box.y1); y < end; ++y) {
      float yc = y + 0.5f;
      float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
      for (int i = 0; i < boundCount; ++i) {
        float x = bounds[i]->x0 + (yc - bounds[i]->y0) * bounds[i]->slope;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      if (left > right) continue;
      int x0 = std::max(column(left), box.x0), x1 = std::min(column(right), box.x1);
      if (x0 >= x1) continue;
      batch[batched++] = {y, x0, x1};
      if (batched == kRowBatch) {
        rows(static_cast<const RowSpan*>(batch), batched);
        batched = 0;
      }
    }
  }
  if (batched > 0) rows(static_cast<const RowSpan*>(batch), batched);
}

struct Polygon {
  Vector2 points[4];
  Vector2 uvs[4];
  int count;
};

}  // namespace

struct SoftwareBackend::Resampled {
  /// Where and how a quad samples its texture; compared byte by byte, so
  /// without padding.
  struct Place {
    const Texture* texture;
    const uint32_t* texels;
    std::array<Vector2, 4> points;
    std::array<float, 4> planes;  // u's c and dx, v's c and dy (the quad is upright)
    PixelBox clip;
    bool operator==(const Place&) const = default;
  };
  struct Row {
    RowSpan span;
    size_t offset;  // of its first sample
  };
  Place place;
  std::weak_ptr<const Texture> texture;
  bool repeated = false;  // met in two frames: its samples are kept
  uint64_t frame = 0;     // the last frame it was met in
  std::vector<Row> rows;
  std::vector<uint32_t> samples;
};

struct SoftwareBackend::TextureNotes {
  std::weak_ptr<const Texture> texture;  // expired once the address may belong to another texture
  const uint32_t* texels;                // where the pixels were when the notes were made
  int width, height;
  span::BilinearTexture bilinear;
};

SoftwareBackend::SoftwareBackend()
    : _width(static_cast<int>(kViewWidth)),
      _height(static_cast<int>(kViewHeight)),
      _pixels(static_cast<size_t>(_width) * _height),
      _target(_pixels.data()),
      _view{0, 0, _width, _height},
      _areas{{0, 0, _width, _height}} {}

void SoftwareBackend::Resize(int width, int height, const ViewFit& fit, uint32_t* target) {
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  _fit = fit;
  const size_t count = static_cast<size_t>(_width) * _height;
  std::vector<uint32_t>(target ? 0 : count).swap(_pixels);
  _target = target ? target : _pixels.data();
  span::Paint(_target, count, 0xFF000000u);
  _view = ClipBox(ClipRect{fit.ViewToWindow({0, 0}), fit.ViewToWindow({kViewWidth, kViewHeight})}, _width, _height);
  _areas.assign(1, PixelBox{0, 0, _width, _height});
  _pictureKept = false;
  _barsShown = false;
}

engine::DrawQuad SoftwareBackend::Placed(const engine::DrawQuad& quad) const {
  engine::DrawQuad placed = quad;
  for (Vector2& corner : placed.corners) corner = _fit.ViewToWindow(corner);
  ClipRect cut{_fit.ViewToWindow({0, 0}), _fit.ViewToWindow({kViewWidth, kViewHeight})};
  if (quad.clip) {
    const Vector2 a = _fit.ViewToWindow(quad.clip->min), b = _fit.ViewToWindow(quad.clip->max);
    cut = {{std::max(cut.min.x, a.x), std::max(cut.min.y, a.y)}, {std::min(cut.max.x, b.x), std::min(cut.max.y, b.y)}};
  }
  placed.clip = cut;
  return placed;
}

SoftwareBackend::~SoftwareBackend() = default;

void SoftwareBackend::BeginFrame() {
  span::Paint(_target, static_cast<size_t>(_width) * _height, 0xFF000000u);
  std::erase_if(_notes, [](const auto& entry) { return entry.second->texture.expired(); });
  _areas.assign(1, PixelBox{0, 0, _width, _height});
  _barsFilled = false;
  _barsShown = false;
  _pendingClear.reset();
}

void SoftwareBackend::BeginPartialFrame(const std::vector<ClipRect>& damage) {
  if (!KeepsPicture()) return BeginFrame();
  std::erase_if(_notes, [](const auto& entry) { return entry.second->texture.expired(); });
  _barsFilled = true;  // the damage lies inside the view
  _areas = DamagedPixels(damage, _fit, _view);
  Clear({0, 0, 0, 1});
}

void SoftwareBackend::MakePendingClear() {
  if (!_pendingClear) return;
  const uint32_t argb = ToArgb(*_pendingClear);
  _pendingClear.reset();
  PaintAreas(argb);
}

bool SoftwareBackend::CoversEveryArea(const engine::DrawQuad& quad) const {
  const auto& c = quad.corners;
  if (!(c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y)) return false;
  const PixelBox covered =
      Intersection({ColumnFrom(std::min(c[0].x, c[1].x), _width), RowFrom(std::min(c[0].y, c[3].y), _height),
                    ColumnFrom(std::max(c[0].x, c[1].x), _width), RowFrom(std::max(c[0].y, c[3].y), _height)},
                   ClipBox(quad.clip, _width, _height));
  return std::all_of(_areas.begin(), _areas.end(), [&](const PixelBox& whole) {
    const PixelBox area = Intersection(whole, _view);
    return area.x0 >= area.x1 || area.y0 >= area.y1 ||
           (covered.x0 <= area.x0 && covered.y0 <= area.y0 && covered.x1 >= area.x1 && covered.y1 >= area.y1);
  });
}

void SoftwareBackend::EndFrame() {
  MakePendingClear();
  if (_barsFollowView) FollowView();
  if (!_keepsPictures) return;
  _pictureKept = true;
  std::erase_if(_resampled, [this](const auto& entry) { return entry.second->frame != _frame; });
  ReleaseUnused();
  ++_frame;
}

void SoftwareBackend::FollowView() {
  const PixelBox& view = _view;
  if (view.x0 >= view.x1 || view.y0 >= view.y1) return;
  const auto at = [this](int x, int y) { return _target + static_cast<ptrdiff_t>(y) * _width + x; };
  struct Bar {
    PixelBox box;
    PixelBox edge;  // the view's row or column beside it
  };
  const Bar bars[kBars] = {{{0, 0, _width, view.y0}, {view.x0, view.y0, view.x1, view.y0 + 1}},               // above
                           {{0, view.y1, _width, _height}, {view.x0, view.y1 - 1, view.x1, view.y1}},         // below
                           {{0, view.y0, view.x0, view.y1}, {view.x0, view.y0, view.x0 + 1, view.y1}},        // left
                           {{view.x1, view.y0, _width, view.y1}, {view.x1 - 1, view.y0, view.x1, view.y1}}};  // right
  for (int i = 0; i < kBars; ++i) {
    const PixelBox &box = bars[i].box, &edge = bars[i].edge;
    if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
    // A frame drawn in part changes the bar only where it drew the edge.
    if (_barsShown && std::none_of(_areas.begin(), _areas.end(), [&edge](const PixelBox& area) {
          const PixelBox cut = Intersection(area, edge);
          return cut.x0 < cut.x1 && cut.y0 < cut.y1;
        })) {
      continue;
    }
    uint64_t sums[3] = {0, 0, 0};
    for (int y = edge.y0; y < edge.y1; ++y) {
      for (int x = edge.x0; x < edge.x1; ++x) {
        const uint32_t pixel = *at(x, y);
        for (int c = 0; c < 3; ++c) sums[c] += pixel >> (16 - 8 * c) & 0xFF;
      }
    }
    const uint64_t count = static_cast<uint64_t>(edge.x1 - edge.x0) * (edge.y1 - edge.y0);
    uint32_t colour = 0xFF000000u;
    for (int c = 0; c < 3; ++c) colour |= static_cast<uint32_t>((sums[c] + count / 2) / count) << (16 - 8 * c);
    if (_barsShown && _barColours[i] == colour) continue;
    _barColours[i] = colour;
    for (int y = box.y0; y < box.y1; ++y) span::Paint(at(box.x0, y), box.x1 - box.x0, colour);
    // A whole frame's areas hold the bars already.
    if (_barsShown) _areas.push_back(box);
  }
  _barsShown = true;
}

void SoftwareBackend::ReleaseUnused() {
  std::erase_if(_lastUse, [this](const auto& entry) {
    std::shared_ptr<Texture> texture = entry.second.texture.lock();
    if (!texture) return true;
    if (_frame - entry.second.frame < kUnusedFrames) return false;
    _notes.erase(entry.first);
    texture->ReleasePixels();
    return true;
  });
}

const span::BilinearTexture& SoftwareBackend::BilinearFor(const std::shared_ptr<Texture>& texture) {
  std::unique_ptr<TextureNotes>& notes = _notes[texture.get()];
  if (!notes || notes->texture.expired() || notes->texels != texture->pixels.data() || notes->width != texture->width ||
      notes->height != texture->height) {
    const span::TexelGrid grid{texture->pixels.data(), texture->width, texture->height};
    // NOLINTNEXTLINE(modernize-make-unique): an aggregate, which make_unique can't brace-initialise
    notes.reset(new TextureNotes{texture, grid.texels, grid.width, grid.height, span::BilinearTexture(grid)});
  }
  return notes->bilinear;
}

void SoftwareBackend::Clear(Color color) {
  // Inside the view, a clear waits for the next quad drawn, which may lay
  // opaque pixels over all of it (a backdrop); it replaces one waiting.
  if (_barsFilled) {
    _pendingClear = color;
    return;
  }
  PaintAreas(ToArgb(color));
}

void SoftwareBackend::PaintAreas(uint32_t argb) {
  for (const PixelBox& whole : _areas) {
    // The first clear of a whole frame reaches the bars around a fitted view too.
    const PixelBox area = _barsFilled ? Intersection(whole, _view) : whole;
    if (area.x0 >= area.x1) continue;
    for (int y = area.y0; y < area.y1; ++y) {
      span::Paint(_target + static_cast<size_t>(y) * _width + area.x0, area.x1 - area.x0, argb);
    }
  }
  _barsFilled = true;
}

void SoftwareBackend::Draw(const DrawList& list) {
  if (_keepsPictures) {
    // Everything in the frame is still shown, drawn in its damage or not.
    for (const engine::DrawQuad& quad : list.quads) {
      if (quad.texture && Shows(quad)) _lastUse[quad.texture.get()] = {quad.texture, _frame};
    }
  }
  const bool view = _fit.offset == Vector2{0, 0} && _fit.scale == Vector2{1, 1};
  for (const engine::DrawQuad& quad : list.quads) {
    // Out of sight (the carousel's other panels) it covers no pixel: its
    // picture need not even be decoded.
    if (!OutOfSight(quad)) DrawQuad(view ? quad : Placed(quad));
  }
}

void SoftwareBackend::DrawQuad(const engine::DrawQuad& quad) {
  const Texture* texture = quad.texture.get();
  span::Tint tint(quad.color);
  if (tint.a == 0) return;
  if (texture && !quad.texture->HasPixels()) return;
  // A broken transform would repeat every frame: draw nothing, quietly.
  for (Vector2 p : quad.corners) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }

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

  const uint32_t solid = ToArgb(quad.color);
  const span::TexelGrid grid = texture ? span::TexelGrid{texture->pixels.data(), texture->width, texture->height}
                                       : span::TexelGrid{nullptr, 1, 1};
  const bool bilinear = _sampling == Sampling::Bilinear;
  // Made on the first span that needs it: a picture drawn at its size never does.
  const span::BilinearTexture* prepared = nullptr;
  const float half = bilinear ? 0.5f : 0.0f;  // bilinear samples between texel centres
  const PixelBox clip = ClipBox(quad.clip, _width, _height);
  struct Mapped {
    Plane u, v;
    bool drawn = true;  // false: the texture map is degenerate
  } mapped[2];
  if (texture) {
    for (int p = 0; p < partCount; ++p) {
      const Polygon& poly = parts[p];
      const Vector2 corners[3] = {poly.points[0], poly.points[1], poly.points[poly.count - 1]};
      const Vector2* t = poly.uvs;
      const float us[3] = {t[0].x * texture->width - half, t[1].x * texture->width - half,
                           t[poly.count - 1].x * texture->width - half};
      const float vs[3] = {t[0].y * texture->height - half, t[1].y * texture->height - half,
                           t[poly.count - 1].y * texture->height - half};
      mapped[p].drawn = PlaneThrough(corners, us, mapped[p].u) && PlaneThrough(corners, vs, mapped[p].v);
    }
  }
  // Where the span's first pixel samples the texture: at its centre.
  auto stepOf = [&](const Mapped& m, const RowSpan& s) {
    const float xc = s.x0 + 0.5f, yc = s.y + 0.5f;
    return span::SpanStep{Fixed(m.u.At(xc, yc)), Fixed(m.v.At(xc, yc)), Fixed(m.u.dx), Fixed(m.v.dx)};
  };
  // From here on the quad draws. Wholly opaque samples (the alpha factor
  // exactly 256) over every area leave nothing of the clear under them.
  if (_pendingClear) {
    const bool drawn = std::all_of(mapped, mapped + partCount, [](const Mapped& m) { return m.drawn; });
    if (drawn && tint.a == 256 && texture && quad.texture->Opaque() && CoversEveryArea(quad)) {
      _pendingClear.reset();
    } else {
      MakePendingClear();
    }
  }
  // Resamples are kept of upright parallelograms drawn between texel centres.
  Resampled* resampled = nullptr;
  if (_keepsPictures && texture && bilinear && partCount == 1 && mapped[0].drawn && mapped[0].u.dy == 0 &&
      mapped[0].v.dx == 0) {
    const Vector2* points = parts[0].points;
    resampled = &ResampledFor(quad.texture, {points[0], points[1], points[2], points[3]},
                              {mapped[0].u.c, mapped[0].u.dx, mapped[0].v.c, mapped[0].v.dy}, clip);
  }
  for (const PixelBox& area : _areas) {
    const PixelBox box = Intersection(clip, area);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
    if (resampled && resampled->repeated) {
      if (resampled->samples.empty()) {
        // Sampled whole, as a whole frame draws it, so that what is laid over
        // any area is what a whole frame lays there.
        ForEachSpan(parts[0].points, 4, _width, _height, clip, [&](const RowSpan* spans, int count) {
          for (int i = 0; i < count; ++i) {
            const int pixels = spans[i].x1 - spans[i].x0;
            span::SpanStep step = stepOf(mapped[0], spans[i]);
            resampled->rows.push_back({spans[i], resampled->samples.size()});
            resampled->samples.resize(resampled->samples.size() + static_cast<size_t>(pixels));
            uint32_t* out = resampled->samples.data() + resampled->rows.back().offset;
            if (SnapToTexelCentres(step, pixels)) {
              step.u += 1 << 15;
              step.v += 1 << 15;
              span::SampleNearest(out, pixels, grid, step);
            } else {
              if (!prepared) prepared = &BilinearFor(quad.texture);
              span::SampleBilinear(out, pixels, *prepared, step);
            }
          }
        });
      }
      // The rows go top down, as an upright quad's spans come.
      const auto first = std::lower_bound(resampled->rows.begin(), resampled->rows.end(), box.y0,
                                          [](const Resampled::Row& row, int y) { return row.span.y < y; });
      for (auto row = first; row != resampled->rows.end() && row->span.y < box.y1; ++row) {
        const int x0 = std::max(row->span.x0, box.x0), x1 = std::min(row->span.x1, box.x1);
        if (x0 >= x1) continue;
        span::Blend(_target + static_cast<size_t>(row->span.y) * _width + x0,
                    resampled->samples.data() + row->offset + (x0 - row->span.x0), x1 - x0, tint);
      }
      continue;
    }
    for (int p = 0; p < partCount; ++p) {
      const Polygon& poly = parts[p];
      if (!mapped[p].drawn) continue;
      ForEachSpan(poly.points, poly.count, _width, _height, box, [&](const RowSpan* spans, int count) {
        auto row = [&](const RowSpan& s) { return _target + static_cast<size_t>(s.y) * _width + s.x0; };
        if (!texture) {
          for (int i = 0; i < count; ++i) span::Fill(row(spans[i]), spans[i].x1 - spans[i].x0, solid);
          return;
        }
        span::SpanStep steps[kRowBatch];
        for (int i = 0; i < count; ++i) steps[i] = stepOf(mapped[p], spans[i]);
        for (int i = 0; i < count; ++i) {
          int pixels = spans[i].x1 - spans[i].x0;
          span::SpanStep& step = steps[i];
          if (!bilinear) {
            span::Nearest(row(spans[i]), pixels, grid, step, tint);
          } else if (SnapToTexelCentres(step, pixels)) {
            step.u += 1 << 15;  // nearest sampling rounds down: aim at the middle of the texel
            step.v += 1 << 15;
            span::Nearest(row(spans[i]), pixels, grid, step, tint);
          } else {
            if (!prepared) prepared = &BilinearFor(quad.texture);
            span::Bilinear(row(spans[i]), pixels, *prepared, step, tint);
          }
        }
      });
    }
  }
}

SoftwareBackend::Resampled& SoftwareBackend::ResampledFor(const std::shared_ptr<Texture>& texture,
                                                          const std::array<Vector2, 4>& points,
                                                          const std::array<float, 4>& planes, const PixelBox& clip) {
  const Resampled::Place place{texture.get(), texture->pixels.data(), points, planes, clip};
  uint64_t hash = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&place);
  for (size_t i = 0; i < sizeof place; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  std::unique_ptr<Resampled>& entry = _resampled[hash];
  if (entry && entry->place == place && !entry->texture.expired()) {
    // Kept from the frame before (or met twice in this one): a quad that stays.
    entry->repeated = true;
  } else {
    entry = std::make_unique<Resampled>();
    entry->place = place;
    entry->texture = texture;
  }
  entry->frame = _frame;
  return *entry;
}

uint32_t SoftwareBackend::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  return _target[static_cast<size_t>(y) * _width + x];
}

bool SoftwareBackend::SavePng(const std::filesystem::path& file) const {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(_target, _width, _height, 32, _width * 4, SDL_PIXELFORMAT_ARGB8888);
  // Through a stdio file of our own: SDL_image doesn't tell when a write
  // fails (a full disk gave an empty picture and success).
  std::string failure;
  FILE* out = surface ? OpenOutputFile(file, failure) : nullptr;
  if (!surface) failure = SDL_GetError();
  if (out) {
    SDL_RWops* rw = SDL_RWFromFP(out, SDL_FALSE);
    if (!rw || IMG_SavePNG_RW(surface, rw, 0) != 0) failure = SDL_GetError();
    if (rw) SDL_RWclose(rw);
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    if (!flushed && failure.empty()) failure = std::strerror(errno);
    if (std::fclose(out) != 0 && failure.empty()) failure = std::strerror(errno);
  }
  SDL_FreeSurface(surface);
  if (!failure.empty()) Log::Error("could not save the screenshot " + ShownPath(file) + ": " + failure);
  return failure.empty();
}

}  // namespace engine
