/*
 * Builds flat coloured or textured quads: single ones from four corners or a rectangle, and discs
 * and rings put together from bands of short segments. A rectangle's corners run bottom left,
 * bottom right, top right, top left, with y growing downward, and ScreenQuad's texture coordinates
 * count on that order.
 */
#include "engine/app/screen_quads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr int kSegments = 48;
constexpr Color kRingTrack{1, 1, 1, 0.35f};
constexpr Color kRingFill{1, 0.83f, 0.1f, 1};

// Angle 0 is straight up and a quarter turn points right, as y grows downward.
Vector2 At(Vector2 centre, float radius, float angle) {
  return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

/// Segments of a band between two radii from the top, clockwise, `fraction` of the way round.
void AddBand(DrawList& list, Vector2 centre, float inner, float outer, float fraction, Color color) {
  const float end = std::clamp(fraction, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
  const float step = 2 * std::numbers::pi_v<float> / kSegments;
  // The tolerance keeps rounding in the summed angle from adding a sliver after the last segment.
  // A fraction of 0.26 gives 12 whole segments and one cut short at `end`.
  for (float from = 0; from < end - 1e-4f; from += step) {
    const float to = std::min(from + step, end);
    list.Add(
        ScreenQuad({At(centre, inner, from), At(centre, outer, from), At(centre, outer, to), At(centre, inner, to)},
                   color, nullptr));
  }
}

}  // namespace

DrawQuad ScreenQuad(std::array<Vector2, 4> corners, Color color, std::shared_ptr<Texture> texture) {
  DrawQuad quad;
  quad.texture = std::move(texture);
  quad.corners = corners;
  quad.uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
  quad.color = color;
  quad.sortingLayer = std::numeric_limits<int>::max();  // over everything the game draws
  return quad;
}

DrawQuad ScreenRectQuad(const Rect& rect, Color color, std::shared_ptr<Texture> texture) {
  const Vector2 a = rect.min, b = rect.Max();
  return ScreenQuad({Vector2{a.x, b.y}, b, Vector2{b.x, a.y}, a}, color, std::move(texture));
}

// An inner radius of 0 folds each quad of the band into a triangle.
void AddDisc(DrawList& list, Vector2 centre, float radius, Color color) { AddBand(list, centre, 0, radius, 1, color); }

void AddRing(DrawList& list, Vector2 centre, float radius, float progress) {
  const float inner = radius - kRingWidth / 2, outer = radius + kRingWidth / 2;
  AddBand(list, centre, inner, outer, 1, kRingTrack);
  AddBand(list, centre, inner, outer, progress, kRingFill);
}

}  // namespace engine
