#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_step.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// Runs the visibility pass in its own phase, before anything is drawn.
class VisibilityStep : public System {
 public:
  explicit VisibilityStep(RenderSystem& render) : _render(render) {}
  void Step() override { _render.UpdateVisibility(); }

 private:
  RenderSystem& _render;
};

bool Overlaps(const std::pair<Vector2, Vector2>& a, const std::pair<Vector2, Vector2>& b) {
  return a.first.x <= b.second.x && b.first.x <= a.second.x && a.first.y <= b.second.y && b.first.y <= a.second.y;
}

void SortForDrawing(DrawList& list) {
  std::sort(list.quads.begin(), list.quads.end(), [](const DrawQuad& a, const DrawQuad& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // further away first
    return a.sequence < b.sequence;
  });
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  _layers = std::move(names);
  _unknownLayersLogged.clear();
  for (Renderer* r : _renderers) r->_sortingLayer = SortingLayerIndex(r->_sortingLayerName);
  for (Camera* c : _cameras) c->ResolveCullingLayers();
}

int RenderSystem::SortingLayerIndex(const std::string& name) {
  auto it = std::find(_layers.begin(), _layers.end(), name);
  if (it != _layers.end()) return static_cast<int>(it - _layers.begin());
  if (_unknownLayersLogged.insert(name).second) {
    Log::Warning("sorting layer '" + name + "' is unknown; it is drawn after every known layer");
  }
  return static_cast<int>(_layers.size());
}

uint32_t RenderSystem::LayerMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const std::string& name : names) mask |= 1u << std::min(SortingLayerIndex(name), 31);
  return mask;
}

int RenderSystem::AddScreenLayer(std::function<void(DrawList&)> draw) {
  int id = _nextScreenLayer++;
  _screenLayers.emplace(id, std::move(draw));
  return id;
}

void RenderSystem::RemoveScreenLayer(int id) { _screenLayers.erase(id); }

void RenderSystem::Add(Renderer& renderer) {
  renderer._sortingLayer = SortingLayerIndex(renderer._sortingLayerName);
  _renderers.Add(renderer);
}

void RenderSystem::Remove(Renderer& renderer) { _renderers.Remove(renderer); }

void RenderSystem::Add(Camera& camera) {
  camera.ResolveCullingLayers();
  _cameras.Add(camera);
}

void RenderSystem::Remove(Camera& camera) { _cameras.Remove(camera); }

void RenderSystem::UpdateVisibility() {
  std::vector<Ref<Renderer>> left;
  for (Renderer* renderer : _renderers) {
    auto bounds = renderer->Bounds();
    bool seen = std::any_of(_cameras.begin(), _cameras.end(), [&](Camera* camera) {
      return camera->Draws(renderer->_sortingLayer) && Overlaps(bounds, camera->ViewBounds());
    });
    if (renderer->_visible && !seen) left.emplace_back(renderer);
    renderer->_visible = seen;
  }
  // Hooks may move, disable or destroy anything, so they run after the pass,
  // on handles.
  for (const Ref<Renderer>& renderer : left) {
    Renderer* live = renderer.TryGet();
    if (!live) continue;
    std::vector<Ref<Component>> listeners;
    for (const auto& c : live->Object().Components()) listeners.emplace_back(c.get());
    for (const Ref<Component>& listener : listeners) {
      Component* c = listener.TryGet();
      if (!c || !c->IsActiveAndEnabled()) continue;
      Guard([&] { c->OnBecameInvisible(); }, [&] { return c->Describe() + " OnBecameInvisible"; });
    }
  }
}

void RenderSystem::Step() {
  if (!_backend || !_drawing) return;
  _backend->BeginFrame();
  std::vector<Camera*> cameras = _cameras.Items();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  for (Camera* camera : cameras) {
    if (camera->ClearFlags() == CameraClearFlags::SolidColor) _backend->Clear(camera->BackgroundColor());
    DrawCamera(*camera);
  }
  DrawScreenLayers();
  _backend->EndFrame();
}

void RenderSystem::DrawCamera(Camera& camera) {
  _list.quads.clear();
  ViewProjection projection = camera.Projection();
  auto view = camera.ViewBounds();
  for (Renderer* renderer : _renderers) {
    if (!camera.Draws(renderer->_sortingLayer) || !Overlaps(renderer->Bounds(), view)) continue;
    size_t first = _list.quads.size();
    Guard([&] { renderer->Collect(_list); }, [&] { return renderer->Describe() + " Collect"; });
    float depth = renderer->GetTransform().Position().z;
    for (size_t i = first; i < _list.quads.size(); ++i) {
      DrawQuad& q = _list.quads[i];
      q.sortingLayer = renderer->_sortingLayer;
      q.order = renderer->_sortingOrder;
      q.depth = depth;
    }
  }
  SortForDrawing(_list);
  for (DrawQuad& q : _list.quads) {
    for (Vector2& corner : q.corners) corner = projection.WorldToView(corner);
  }
  _backend->Draw(_list);
}

void RenderSystem::DrawScreenLayers() {
  _list.quads.clear();
  for (auto& [id, draw] : _screenLayers) {
    Guard([&, &draw = draw] { draw(_list); }, [&, id = id] { return "screen layer " + std::to_string(id); });
  }
  SortForDrawing(_list);
  _backend->Draw(_list);
}

RenderSystem& InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  auto& render = engine.AddSystem(Phase::Render, std::make_unique<RenderSystem>(std::move(backend)));
  engine.AddSystem(Phase::Visibility, std::make_unique<VisibilityStep>(render));
  auto& particles = engine.AddSystem(Phase::Particles, std::make_unique<ParticleSystemStep>());
  // Components enabled before the install register now.
  engine.ForEachLiveComponent([&](Component& c) {
    if (auto* r = dynamic_cast<Renderer*>(&c)) render.Add(*r);
    if (auto* camera = dynamic_cast<Camera*>(&c)) render.Add(*camera);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) particles.Add(*p);
  });
  return render;
}

RenderSystem* FindRenderSystem() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

}  // namespace engine
