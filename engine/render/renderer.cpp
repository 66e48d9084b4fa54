/*
 * Ties a renderer to the installed render system while enabled, and resolves its layer and
 * placement for drawing.
 */
#include "engine/render/renderer.h"

#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
  _sortingLayerName = std::move(name);
  // With no render system installed, the previous index stays.
  if (RenderSystem* system = FindRenderSystem()) _sortingLayer = system->SortingLayerIndex(_sortingLayerName);
}

Renderer::Placement2D Renderer::Placement() const {
  const Transform& t = GetTransform();
  Vector2 origin = t.TransformPoint({0, 0, 0}).XY();
  // Subtracting the origin leaves the axes free of translation: unrotated at (5, 1) with scale 3,
  // x is (3, 0).
  return {origin, t.TransformPoint({1, 0, 0}).XY() - origin, t.TransformPoint({0, 1, 0}).XY() - origin};
}

void Renderer::OnEnable() {
  if (RenderSystem* system = FindRenderSystem()) system->Add(*this);
}

void Renderer::OnDisable() {
  _visible = false;
  if (RenderSystem* system = FindRenderSystem()) system->Remove(*this);
}

}  // namespace engine
