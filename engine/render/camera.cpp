/*
 * Holds a camera's settings and derives its map between world and view from them and the
 * transform. Cameras join the render system's list while enabled, and Main searches that list.
 * Culling layers given by name are kept beside the mask so that it can be worked out again; a mask
 * given as bits drops the names.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::Main() {
  RenderSystem* system = FindRenderSystem();
  if (!system) return nullptr;
  Camera* lowest = nullptr;
  for (Camera* camera : system->Cameras()) {
    // The tag wins whatever the depth; among untagged cameras of equal depth the first in the list
    // stays.
    if (camera->Object().CompareTag("MainCamera")) return camera;
    if (!lowest || camera->_depth < lowest->_depth) lowest = camera;
  }
  return lowest;
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negation so that NaN is refused too; the size ends up as a divisor in
  // WorldToView.
  if (!(size > 0)) {
    Log::Warning(Describe() + ": orthographic size " + std::to_string(size) + " refused, it must be positive");
    return;
  }
  _orthographicSize = size;
}

void Camera::SetAspect(float aspect) {
  if (!(aspect > 0)) {
    Log::Warning(Describe() + ": aspect " + std::to_string(aspect) + " refused, it must be positive");
    return;
  }
  _aspect = aspect;
}

void Camera::ResetAspect() { _aspect = kViewWidth / kViewHeight; }

void Camera::SetCullingMask(uint32_t mask) {
  _cullingLayers.clear();
  _cullingMask = mask;
}

void Camera::SetCullingLayers(const std::vector<std::string>& names) {
  _cullingLayers = names;
  ResolveCullingLayers();
}

void Camera::ResolveCullingLayers() {
  if (_cullingLayers.empty()) return;
  if (RenderSystem* system = FindRenderSystem()) _cullingMask = system->LayerMask(_cullingLayers);
}

bool Camera::Draws(int sortingLayer) const {
  // Layer 40 tests bit 31 and a negative one bit 0, which also keeps the shift within the mask's
  // width.
  int bit = std::clamp(sortingLayer, 0, 31);
  return (_cullingMask >> bit) & 1u;
}

ViewProjection Camera::Projection() const {
  // With the defaults half is 6.4 * 0.5625 = 3.6 by 6.4, a view of 7.2 x 12.8 units.
  return {GetTransform().Position().XY(), {_orthographicSize * _aspect, _orthographicSize}};
}

std::pair<Vector2, Vector2> Camera::ViewBounds() const {
  ViewProjection p = Projection();
  return {p.center - p.half, p.center + p.half};
}

Vector2 Camera::ScreenToWorld(Vector2 viewPixel) const { return Projection().ViewToWorld(viewPixel); }

Vector2 Camera::WorldToScreen(Vector3 world) const { return Projection().WorldToView(world.XY()); }

void Camera::OnEnable() {
  if (RenderSystem* system = FindRenderSystem()) system->Add(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* system = FindRenderSystem()) system->Remove(*this);
}

}  // namespace engine
