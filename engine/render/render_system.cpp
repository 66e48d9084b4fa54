/*
 * Turns the registered cameras, renderers and screen layers into passes of sorted quads for the
 * backend. The visibility phase first marks which renderers a camera sees; Step then collects one
 * pass per camera and a last one for the screen layers, drops what is covered, compares the result
 * with the passes last shown, and draws the whole view, parts of it or nothing. The two sets of
 * passes swap only after a drawn frame, so _shown goes on describing the picture the backend
 * holds.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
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

/// Whether the quad leaves no pixel of the view as it was: opaque, upright
/// and over all of it.
bool HidesTheView(const DrawQuad& q) {
  // Alpha is judged as the byte it rounds to: 0.999 gives 255 and counts as opaque, 0.99 gives 252
  // and does not.
  if (!q.texture || std::lround(Clamp01(q.color.a) * 255) != 255 || q.clip) return false;
  const auto& c = q.corners;
  // Corners 0 and 3 share one upright side, 0 and 1 one level side. The min and max below let a
  // mirrored quad count too.
  const bool upright = c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y;
  const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
  const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
  return upright && left <= 0 && top <= 0 && right >= kViewWidth && bottom >= kViewHeight && q.texture->Opaque();
}

/// Drops what a quad over the whole view hides, and the clears under it:
/// nothing of it could show, and its pictures need not even be decoded.
void DropHidden(std::vector<FramePass>& passes) {
  // Searches from the topmost quad down, so the first hit hides the most. With a cover at quad 4
  // of pass 1, quads 0 to 3 and all of pass 0 go, while the cover and pass 2 stay.
  for (size_t pass = passes.size(); pass-- > 0;) {
    std::vector<DrawQuad>& quads = passes[pass].list.quads;
    for (size_t i = quads.size(); i-- > 0;) {
      if (!HidesTheView(quads[i])) continue;
      quads.erase(quads.begin(), quads.begin() + static_cast<ptrdiff_t>(i));
      passes[pass].clear = std::nullopt;
      for (size_t under = 0; under < pass; ++under) {
        passes[under].list.quads.clear();
        passes[under].clear = std::nullopt;
      }
      return;
    }
  }
}

// Touching edges count, so bounds of no size, such as those of a particle system without
// particles, still overlap a view around them.
bool Overlaps(const std::pair<Vector2, Vector2>& a, const std::pair<Vector2, Vector2>& b) {
  return a.first.x <= b.second.x && b.first.x <= a.second.x && a.first.y <= b.second.y && b.first.y <= a.second.y;
}

void SortForDrawing(DrawList& list) {
  // std::sort may reorder equals, so sequence settles what the other keys leave tied.
  std::sort(list.quads.begin(), list.quads.end(), [](const DrawQuad& a, const DrawQuad& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // further away first
    return a.sequence < b.sequence;
  });
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {}

// Stored indexes are positions in _layers, so a new list makes them stale and each one is looked
// up again. Names still unknown are logged afresh.
void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  _layers = std::move(names);
  _unknownLayersLogged.clear();
  for (Renderer* r : _renderers) r->_sortingLayer = SortingLayerIndex(r->_sortingLayerName);
  for (Camera* c : _cameras) c->ResolveCullingLayers();
}

// With two known layers, the second gives 1 and any unknown name gives 2.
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
  // Shifting a 32-bit value by 32 or more is undefined, so layers from index 31 on share the top
  // bit.
  for (const std::string& name : names) mask |= 1u << std::min(SortingLayerIndex(name), 31);
  return mask;
}

int RenderSystem::AddScreenLayer(std::function<void(DrawList&)> draw) {
  // Removal leaves the counter alone, so an old id does not come to mean a newer layer.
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
    // Only a change from seen to unseen is gathered; without cameras, every renderer that was
    // visible leaves.
    if (renderer->_visible && !seen) left.emplace_back(renderer);
    renderer->_visible = seen;
  }
  // Hooks may move, disable or destroy anything, so they run after the pass,
  // on handles.
  for (const Ref<Renderer>& renderer : left) {
    Renderer* live = renderer.TryGet();
    if (!live) continue;
    // A hook may change the object's component list, so the loop runs over handles taken
    // beforehand and checks each again just before its call.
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
  _drew = false;
  if (!_backend || !_drawing) return;
  std::vector<Camera*> cameras = _cameras.Items();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  // The extra last pass puts screen layers over all cameras.
  _next.resize(cameras.size() + 1);
  for (size_t i = 0; i < cameras.size(); ++i) CollectCamera(*cameras[i], _next[i]);
  CollectScreenLayers(_next.back());
  // Runs before the comparison, so a change beneath a full cover causes no redraw.
  DropHidden(_next);

  std::optional<std::vector<ClipRect>> damage;
  if (_backend->KeepsPicture()) {
    // No value means a whole frame; an empty list means nothing changed, so the picture and _shown
    // both stay.
    damage = Damage(_shown, _next);
    if (damage && damage->empty()) return;
  }
  if (damage) {
    _backend->BeginPartialFrame(*damage);
  } else {
    _backend->BeginFrame();
  }
  for (const FramePass& pass : _next) {
    if (pass.clear) _backend->Clear(*pass.clear);
    _backend->Draw(pass.list);
  }
  _backend->EndFrame();
  _drew = true;
  std::swap(_shown, _next);
}

void RenderSystem::CollectCamera(Camera& camera, FramePass& pass) {
  pass.clear =
      camera.ClearFlags() == CameraClearFlags::SolidColor ? std::optional(camera.BackgroundColor()) : std::nullopt;
  DrawList& list = pass.list;
  list.quads.clear();
  ViewProjection projection = camera.Projection();
  auto view = camera.ViewBounds();
  for (Renderer* renderer : _renderers) {
    if (!camera.Draws(renderer->_sortingLayer) || !Overlaps(renderer->Bounds(), view)) continue;
    // Marks where this renderer's quads begin: if the list holds 5 and it adds 3, only 5 to 7 get
    // its sorting keys.
    size_t first = list.quads.size();
    Guard([&] { renderer->Collect(list); }, [&] { return renderer->Describe() + " Collect"; });
    float depth = renderer->GetTransform().Position().z;
    for (size_t i = first; i < list.quads.size(); ++i) {
      DrawQuad& q = list.quads[i];
      q.sortingLayer = renderer->_sortingLayer;
      q.order = renderer->_sortingOrder;
      q.depth = depth;
    }
  }
  SortForDrawing(list);
  for (DrawQuad& q : list.quads) {
    for (Vector2& corner : q.corners) corner = projection.WorldToView(corner);
  }
}

// Nothing here projects corners or sets sorting keys, so the draw functions must supply view
// pixels and their own keys.
void RenderSystem::CollectScreenLayers(FramePass& pass) {
  pass.clear = std::nullopt;
  pass.list.quads.clear();
  for (auto& [id, draw] : _screenLayers) {
    Guard([&, &draw = draw] { draw(pass.list); }, [&, id = id] { return "screen layer " + std::to_string(id); });
  }
  SortForDrawing(pass.list);
}

RenderSystem& InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  auto& render = engine.AddSystem(Phase::Render, std::make_unique<RenderSystem>(std::move(backend)));
  engine.AddSystem(Phase::Visibility, std::make_unique<VisibilityStep>(render));
  auto& particles = engine.AddSystem(Phase::Particles, std::make_unique<ParticleSystemStep>());
  // Components enabled before the install register now.
  engine.ForEachLiveComponent([&](Component& c) {
    // The casts are independent: a ParticleSystem is also a Renderer and must join both lists, one
    // to be drawn and one to be moved.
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
