/*
 * Builds attachment geometry once, in bone space, so that drawing needs only a transform and a
 * tint. A picture becomes one quad laid out around its pivot, and an outline becomes a fan of
 * quads. Outline generates point lists that can be passed to Shape, while IsConvex tests a list
 * without changing it. AppendQuads then reads the stored quads and adds transformed copies to the
 * draw list, leaving the attachment unchanged.
 */
#include "engine/skeleton/attachment.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kEllipseSegments = 32;
constexpr int kCornerSegments = 6;

// Shoelace sum, closing the loop from the last point to the first. Positive means
// counter-clockwise with y up; an empty list gives 0.
float SignedArea(const std::vector<Vector2>& points) {
  float twice = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Vector2 p = points[i], q = points[(i + 1) % points.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

// Positive when the path o, a, b turns left, negative when it turns right, and 0 when the points
// are collinear or a coincides with o or b.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Sweeps a quarter turn counter-clockwise and includes both ends, so it adds segments + 1 points.
void AddArc(std::vector<Vector2>& out, Vector2 centre, Vector2 radii, float fromDegrees, int segments) {
  for (int i = 0; i <= segments; ++i) {
    float angle = (fromDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
    out.emplace_back(centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle));
  }
}

}  // namespace

Attachment Attachment::Picture(std::string name, std::string picture, const Sprite* sprite, Vector2 size,
                               const Affine& placement, Color color) {
  Attachment a;
  a.name = std::move(name);
  a.picture = std::move(picture);
  a.color = color;
  Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  // The pivot is a fraction of the size and lands on the placement's origin: width 4 with pivot
  // 0.25 spans -1 to 3.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  Quad quad;
  quad.corners = {placement.Apply({left, bottom}), placement.Apply({right, bottom}), placement.Apply({right, top}),
                  placement.Apply({left, top})};
  if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
    a.texture = sprite->texture;
    float w = static_cast<float>(sprite->texture->width), h = static_cast<float>(sprite->texture->height);
    float u0 = sprite->x / w, u1 = (sprite->x + sprite->width) / w;
    float v0 = sprite->y / h, v1 = (sprite->y + sprite->height) / h;  // rows run top to bottom
    // Follows the corner order, starting bottom left, so the bottom corners take the larger v.
    quad.uvs = {Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}, Vector2{u0, v0}};
  }
  a.quads.push_back(quad);
  return a;
}

Attachment Attachment::Shape(std::string name, std::vector<Vector2> outline, const Affine& placement, Color color) {
  Attachment a;
  a.name = std::move(name);
  a.color = color;
  // The fan keeps the outline's order, so a clockwise one is reversed first.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  for (Vector2& p : outline) p = placement.Apply(p);
  // A fan from the first point, two triangles to a quad; an odd one out
  // repeats its last corner.
  for (size_t i = 1; i + 1 < outline.size(); i += 2) {
    // Five points give the quads 0,1,2,3 and 0,3,4,4. Fewer than three points give none.
    Vector2 last = i + 2 < outline.size() ? outline[i + 2] : outline[i + 1];
    a.quads.push_back({{outline[0], outline[i], outline[i + 1], last}, {}});
  }
  return a;
}

std::vector<Vector2> Attachment::Outline(ShapeKind kind, Vector2 size, float cornerRadius) {
  Vector2 half = size * 0.5f;
  std::vector<Vector2> out;
  switch (kind) {
    case ShapeKind::Rect: out = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}; break;
    case ShapeKind::Ellipse:
      for (int i = 0; i < kEllipseSegments; ++i) {
        float angle = 360.0f * kDegToRad * static_cast<float>(i) / kEllipseSegments;
        out.emplace_back(half.x * std::cos(angle), half.y * std::sin(angle));
      }
      break;
    case ShapeKind::RoundedRect: {
      // Limits the radius to the shorter half side: size 4 by 2 with radius 5 gives r = 1 and arc
      // centres at x = ±1, y = 0.
      float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
      Vector2 inner{half.x - r, half.y - r};
      AddArc(out, {inner.x, -inner.y}, {r, r}, 270, kCornerSegments);
      AddArc(out, {inner.x, inner.y}, {r, r}, 0, kCornerSegments);
      AddArc(out, {-inner.x, inner.y}, {r, r}, 90, kCornerSegments);
      AddArc(out, {-inner.x, -inner.y}, {r, r}, 180, kCornerSegments);
      break;
    }
  }
  return out;
}

bool Attachment::IsConvex(const std::vector<Vector2>& points) {
  if (points.size() < 3 || std::abs(SignedArea(points)) < 1e-9f) return false;
  int sign = 0;
  float turning = 0;  // a star turns the same way at every corner but twice round
  for (size_t i = 0; i < points.size(); ++i) {
    Vector2 a = points[i], b = points[(i + 1) % points.size()], c = points[(i + 2) % points.size()];
    float turn = Cross(a, b, c);
    turning += std::atan2(turn, (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
    // Collinear or repeated points have no usable sign, so they neither set nor break the turning
    // direction.
    if (std::abs(turn) < 1e-9f) continue;
    int s = turn > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // One trip round a convex polygon turns 360 degrees, while a five-pointed star turns 5 * 144 =
  // 720. The margin absorbs rounding.
  return std::abs(turning) < 360.0f * kDegToRad + 1e-3f;
}

void Attachment::AppendQuads(const Affine& bone, Color tint, std::vector<DrawQuad>& out) const {
  Color c = color * tint;
  for (const Quad& q : quads) {
    DrawQuad& d = out.emplace_back();
    d.texture = texture;
    for (size_t i = 0; i < 4; ++i) d.corners[i] = bone.Apply(q.corners[i]);
    d.uvs = q.uvs;
    d.color = c;
  }
}

}  // namespace engine
