#include "engine/render/damage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/core/input.h"

namespace engine {
namespace {

bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
  return a.texture == b.texture && a.corners == b.corners && a.uvs == b.uvs && a.color == b.color && a.clip == b.clip;
}

uint64_t Hash(const DrawQuad& quad) {
  uint64_t hash = 1469598103934665603ull ^ reinterpret_cast<uintptr_t>(quad.texture.get());
  // The float's bits by memcpy: the web build's standard library has no std::bit_cast.
  auto mix = [&hash](float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  for (int i = 0; i < 4; ++i) {
    mix(quad.corners[i].x);
    mix(quad.corners[i].y);
    mix(quad.uvs[i].x);
    mix(quad.uvs[i].y);
  }
  for (float channel : {quad.color.r, quad.color.g, quad.color.b, quad.color.a}) mix(channel);
  return hash;
}

float Area(const ClipRect& r) { return std::max(0.0f, r.max.x - r.min.x) * std::max(0.0f, r.max.y - r.min.y); }

ClipRect Union(const ClipRect& a, const ClipRect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

ClipRect Intersection(const ClipRect& a, const ClipRect& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

/// What joining two areas into one box adds to what they cover: the
/// box's part that neither holds.
float Waste(const ClipRect& a, const ClipRect& b) {
  return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

/// Whether one box for both costs little more than the two: a quad's old
/// and new place, the parts of one character. Things apart, a cloud and a
/// balloon, stay apart, so that no box reaches over the sky between them.
bool WorthJoining(const ClipRect& a, const ClipRect& b) {
  return Waste(a, b) <= 0.125f * (Area(a) + Area(b) - Area(Intersection(a, b)));
}

/// Joins the two areas whose box adds the least to what they cover.
void JoinCheapestPair(std::vector<ClipRect>& areas) {
  size_t bestA = 0, bestB = 1;
  float best = -1;
  for (size_t a = 0; a < areas.size(); ++a) {
    for (size_t b = a + 1; b < areas.size(); ++b) {
      float added = Waste(areas[a], areas[b]);
      if (best < 0 || added < best) best = added, bestA = a, bestB = b;
    }
  }
  areas[bestA] = Union(areas[bestA], areas[bestB]);
  areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestB));
}

/// Adds `area` to `areas`, joined with those it is worth joining with; kept to a few.
void Add(std::vector<ClipRect>& areas, ClipRect area) {
  if (Area(area) <= 0) return;
  // A joined box may be worth joining with another in turn.
  for (size_t i = 0; i < areas.size();) {
    if (!WorthJoining(areas[i], area)) {
      ++i;
      continue;
    }
    area = Union(areas[i], area);
    areas.erase(areas.begin() + static_cast<ptrdiff_t>(i));
    i = 0;
  }
  areas.push_back(area);
  if (areas.size() > kMaxDamageAreas) JoinCheapestPair(areas);
}

/// Adds the damage of one pass to `areas`; false when its order changed.
bool PassDamage(const DrawList& shown, const DrawList& next, std::vector<ClipRect>& areas) {
  std::unordered_map<uint64_t, std::vector<size_t>> byHash;
  for (size_t i = 0; i < shown.quads.size(); ++i) {
    if (Shows(shown.quads[i])) byHash[Hash(shown.quads[i])].push_back(i);
  }
  std::vector<bool> kept(shown.quads.size(), false);
  size_t lastKept = 0;
  bool anyKept = false;
  for (const DrawQuad& quad : next.quads) {
    if (!Shows(quad)) continue;
    std::optional<size_t> match;
    if (auto it = byHash.find(Hash(quad)); it != byHash.end()) {
      for (size_t i : it->second) {
        if (!kept[i] && SameQuad(shown.quads[i], quad)) {
          match = i;
          break;
        }
      }
    }
    if (!match) {
      Add(areas, Covered(quad));
      continue;
    }
    // What both frames draw must come in the same order, or a pixel
    // outside every changed quad could still change.
    if (anyKept && *match < lastKept) return false;
    kept[*match] = true;
    lastKept = *match;
    anyKept = true;
  }
  for (size_t i = 0; i < shown.quads.size(); ++i) {
    if (!kept[i] && Shows(shown.quads[i])) Add(areas, Covered(shown.quads[i]));
  }
  return true;
}

}  // namespace

std::optional<std::vector<ClipRect>> Damage(const std::vector<FramePass>& shown, const std::vector<FramePass>& next) {
  if (shown.size() != next.size()) return std::nullopt;
  std::vector<ClipRect> areas;
  for (size_t pass = 0; pass < next.size(); ++pass) {
    if (shown[pass].clear != next[pass].clear) return std::nullopt;
    if (!PassDamage(shown[pass].list, next[pass].list, areas)) return std::nullopt;
  }
  // Most of the view is drawn quicker in one go than area by area (what
  // areas share counted twice).
  float covered = 0;
  for (const ClipRect& area : areas) covered += Area(area);
  if (covered > 0.5f * kViewWidth * kViewHeight) return std::nullopt;
  return areas;
}

}  // namespace engine
