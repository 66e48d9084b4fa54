/*
 * Places the producer's local quads in the world and adds them to the draw list. Collect and
 * Bounds use the same WorldPlacement, so the measured area matches what is drawn. The colour
 * override is applied only while collecting.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

void MeshRenderer::SetColorOverride(const std::string& property, Color color) {
  if (property != kColorProperty) {
    Log::Warning(Describe() + ": a mesh renderer has no colour property '" + property + "'");
    return;
  }
  _colorOverride = color;
}

void MeshRenderer::ClearColorOverride(const std::string& property) {
  if (property == kColorProperty) _colorOverride.reset();
}

std::optional<Color> MeshRenderer::ColorOverride(const std::string& property) const {
  return property == kColorProperty ? _colorOverride : std::nullopt;
}

MeshRenderer::Placement MeshRenderer::WorldPlacement() const {
  // A transform is affine, so three points give all of it.
  const Transform& t = GetTransform();
  Vector3 origin = t.TransformPoint({0, 0, 0});
  // Taking the origin away leaves the axes with rotation and scale alone. An object at (5, 0)
  // scaled by 2 has xAxis (2, 0), so local (1, 0) lands at (7, 0).
  return {origin, t.TransformPoint({1, 0, 0}) - origin, t.TransformPoint({0, 1, 0}) - origin};
}

void MeshRenderer::Collect(DrawList& list) {
  Placement world = WorldPlacement();
  Color tint = _colorOverride.value_or(Color::White());
  for (const DrawQuad& local : _quads) {
    // Works on a copy: the stored corners must stay local, or a second Collect would place them
    // twice.
    DrawQuad quad = local;
    for (Vector2& corner : quad.corners) corner = world.Apply(corner);
    quad.color = local.color * tint;
    quad.sortingLayer = SortingLayer();
    quad.order = SortingOrder();
    quad.depth = world.origin.z;
    list.Add(std::move(quad));
  }
}

std::pair<Vector2, Vector2> MeshRenderer::Bounds() const {
  Placement world = WorldPlacement();
  if (_quads.empty()) return {world.origin.XY(), world.origin.XY()};
  // Starts from a real corner, since starting from zero would stretch the bounds to the world's
  // origin.
  Vector2 lo = world.Apply(_quads.front().corners[0]), hi = lo;
  for (const DrawQuad& quad : _quads) {
    for (Vector2 corner : quad.corners) {
      Vector2 p = world.Apply(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return {lo, hi};
}

}  // namespace engine
