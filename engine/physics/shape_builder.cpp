/*
 * Makes Box2D fixtures out of boxes, circles, outlines and edge lists. Each shape has its points
 * placed by offset and scale, is checked against the smallest size Box2D can handle, and ends in
 * Add, which creates the fixture and records it in the caller's list. Outlines are cleaned first,
 * then used whole when convex and small enough, or cut into triangles. The body's own position and
 * rotation are not applied here, as fixtures are local to their body.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/triangulate.h"

namespace engine {
namespace {

// Box2D welds points closer than its linear slop and needs some area, so
// anything thinner than two slops (1 cm) is treated as broken data.
constexpr float kMinExtent = 2 * b2_linearSlop;
// Compared with doubled areas, as Cross and SignedArea2 give them: 0.01 * 0.01 = 0.0001, which
// stands for half a square centimetre.
constexpr float kMinArea2 = kMinExtent * kMinExtent;

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool IsConvex(const std::vector<Vector2>& ring) {
  // Folds both windings into one test: every corner must turn the way the whole ring does. A
  // straight corner gives 0 and passes.
  float sign = SignedArea2(ring) >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    if (sign * Cross(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) < 0) return false;
  }
  return true;
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const b2FixtureDef& material, Vector2 offset, Vector2 scale,
                           std::vector<b2Fixture*>& made, std::string who)
    : _body(body), _material(material), _offset(offset), _scale(scale), _made(made), _who(std::move(who)) {}

Vector2 ShapeBuilder::Place(Vector2 local) const {
  // The offset is scaled too: local x 1 with offset 0.5 and scale 2 lands at 3. A negative scale
  // mirrors the point, which also reverses an outline's winding.
  return {(local.x + _offset.x) * _scale.x * kMetresPerUnit, (local.y + _offset.y) * _scale.y * kMetresPerUnit};
}

void ShapeBuilder::Box(Vector2 size) {
  Vector2 extent{std::abs(size.x * _scale.x) * kMetresPerUnit, std::abs(size.y * _scale.y) * kMetresPerUnit};
  if (extent.x < kMinExtent || extent.y < kMinExtent) {
    Log::Warning(_who + ": a box this small can't collide; it is made 1 cm wide");
    extent = {std::max(extent.x, kMinExtent), std::max(extent.y, kMinExtent)};
  }
  b2PolygonShape shape;
  Vector2 centre = Place({0, 0});
  // SetAsBox takes half the width and height.
  shape.SetAsBox(extent.x / 2, extent.y / 2, {centre.x, centre.y}, 0);
  Add(shape);
}

void ShapeBuilder::Circle(float radius) {
  // A radius of 0.5 under scale (2, -3) gives 1.5; a circle can't be stretched, so one scale has
  // to serve both axes.
  float r = std::abs(radius) * std::max(std::abs(_scale.x), std::abs(_scale.y)) * kMetresPerUnit;
  if (r < kMinExtent / 2) {
    Log::Warning(_who + ": a circle this small can't collide; it is made 1 cm across");
    r = kMinExtent / 2;
  }
  b2CircleShape shape;
  Vector2 centre = Place({0, 0});
  shape.m_p = {centre.x, centre.y};
  shape.m_radius = r;
  Add(shape);
}

std::vector<Vector2> ShapeBuilder::Clean(const std::vector<Vector2>& points) const {
  std::vector<Vector2> ring;
  for (Vector2 p : points) {
    Vector2 placed = Place(p);
    if (ring.empty() || (placed - ring.back()).Length() >= kMinExtent) ring.push_back(placed);
  }
  // An outline that repeats its first point at the end would otherwise have a closing side of no
  // length.
  if (ring.size() > 1 && (ring.front() - ring.back()).Length() < kMinExtent) ring.pop_back();
  // Corners that go straight on add nothing and stall the ear clipping.
  for (size_t i = 0; ring.size() >= 3 && i < ring.size();) {
    size_t n = ring.size();
    Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
    if (std::abs(Cross(a, b, c)) < kMinArea2 * 0.5f) {
      // The index stays put, because the next corner has just moved into this place.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return ring;
}

void ShapeBuilder::AddConvex(const std::vector<Vector2>& placed) {
  std::vector<b2Vec2> vertices;
  vertices.reserve(placed.size());
  for (Vector2 p : placed) vertices.emplace_back(p.x, p.y);
  b2PolygonShape shape;
  // Set works out the hull itself, so the ring may run in either direction.
  shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
  Add(shape);
}

void ShapeBuilder::Polygon(const std::vector<Vector2>& points) {
  if (points.empty()) return;  // not given yet
  std::vector<Vector2> ring = Clean(points);
  if (ring.size() < 3 || std::abs(SignedArea2(ring)) < kMinArea2) {
    Log::Warning(_who + ": its points enclose no area; it has no shape");
    return;
  }
  if (ring.size() <= b2_maxPolygonVertices && IsConvex(ring)) {
    AddConvex(ring);
    return;
  }
  size_t before = _made.size();
  for (const Triangle& t : Triangulate(ring)) {
    bool sidesLongEnough = (t[1] - t[0]).Length() >= kMinExtent && (t[2] - t[1]).Length() >= kMinExtent &&
                           (t[0] - t[2]).Length() >= kMinExtent;
    // Thin slivers are left out one by one while the rest of the outline keeps its shape. The area
    // needs no abs because Triangulate returns counter-clockwise triangles.
    if (sidesLongEnough && SignedArea2({t[0], t[1], t[2]}) >= kMinArea2) AddConvex({t[0], t[1], t[2]});
  }
  if (_made.size() == before) Log::Warning(_who + ": its outline crosses itself; it has no shape");
}

void ShapeBuilder::Add(const b2Shape& shape) {
  b2FixtureDef def = _material;
  def.shape = &shape;
  // CreateFixture clones the shape, so the callers can pass a local one.
  _made.push_back(_body.CreateFixture(&def));
}

void ShapeBuilder::Edges(const std::vector<Vector2>& points) {
  if (points.empty()) return;  // not given yet
  size_t before = _made.size();
  for (size_t i = 1; i < points.size(); ++i) {
    Vector2 a = Place(points[i - 1]), b = Place(points[i]);
    if ((b - a).Length() < kMinExtent) continue;
    b2EdgeShape shape;
    shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
    Add(shape);
  }
  if (_made.size() == before) Log::Warning(_who + ": it needs two points at least 1 cm apart; it has no shape");
}

}  // namespace engine
