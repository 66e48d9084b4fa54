/*
 * Cuts off a corner whose triangle holds no other corner, and repeats on the smaller ring until
 * three are left. The ring is made counter-clockwise first, since the corner tests rely on it.
 */
#include "engine/physics/triangulate.h"

#include <algorithm>

namespace engine {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Inside(Vector2 p, const Triangle& t) {
  // Edges count as inside, so a corner just touching the triangle blocks it.
  return Cross(t[0], t[1], p) >= 0 && Cross(t[1], t[2], p) >= 0 && Cross(t[2], t[0], p) >= 0;
}

bool IsEar(const std::vector<Vector2>& ring, size_t i) {
  size_t n = ring.size();
  Triangle t{ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]};
  if (Cross(t[0], t[1], t[2]) <= 0) return false;  // a reflex corner
  for (size_t k = 0; k < n; ++k) {
    if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
    // A corner at the same place as one of the triangle's own would otherwise block the ear.
    if (ring[k] == t[0] || ring[k] == t[1] || ring[k] == t[2]) continue;
    if (Inside(ring[k], t)) return false;
  }
  return true;
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& polygon) {
  float area = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    // The unit square, counter-clockwise from (0, 0), sums 0 + 1 + 1 + 0 = 2.
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<Triangle> Triangulate(std::vector<Vector2> ring) {
  std::vector<Triangle> triangles;
  if (ring.size() < 3) return triangles;
  if (SignedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    size_t n = ring.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      if (IsEar(ring, i)) ear = i;
    }
    // Without an ear the ring can't shrink, and the loop would never end.
    if (ear == n) return triangles;
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (Cross(ring[0], ring[1], ring[2]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
  return triangles;
}

}  // namespace engine
