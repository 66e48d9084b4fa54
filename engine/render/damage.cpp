#include "engine/render/damage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/core/input.h"
#include "engine/render/join_meeting.h"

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

bool Touch(const ClipRect& a, const ClipRect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

/// Joins the two areas whose union adds the least to what they cover.
void JoinCheapestPair(std::vector<ClipRect>& areas) {
  size_t bestA = 0, bestB = 1;
  float best = -1;
  for (size_t a = 0; a < areas.size(); ++a) {
    for (size_t b = a + 1; b < areas.size(); ++b) {
      float added = Area(Union(areas[a], areas[b])) - Area(areas[a]) - Area(areas[b]);
      if (best < 0 || added < best) best = added, bestA = a, bestB = b;
    }
  }
  areas[bestA] = Union(areas[bestA], areas[bestB]);
  areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestB));
}

/// Adds `area` to `areas`, joined with one it touches; kept to a few.
void Add(std::vector<ClipRect>& areas, const ClipRect& area) {
  if (Area(area) <= 0) return;
  for (ClipRect& known : areas) {
    if (Touch(known, area)) {
      known = Union(known, area);
      return;
    }
  }
  areas.push_back(area);
  if (areas.size() > 2 * kMaxDamageAreas) JoinCheapestPair(areas);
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
  // An area grown by a join may reach another, and drawn twice a pixel
  // there would blend its translucent quads twice: areas that touch are one.
  JoinMeeting(areas, Touch, Union);
  while (areas.size() > kMaxDamageAreas) {
    JoinCheapestPair(areas);
    JoinMeeting(areas, Touch, Union);
  }
  // Most of the view is drawn quicker in one go than area by area.
  float covered = 0;
  for (const ClipRect& area : areas) covered += Area(area);
  if (covered > 0.5f * kViewWidth * kViewHeight) return std::nullopt;
  return areas;
}

}  // namespace engine
