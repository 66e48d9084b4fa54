// Draws the frame: every camera in depth order with the renderers it sees,
// sorted by sorting layer, order, depth and collection order, then the
// screen layers (the UI canvas) on top in view pixels. A backend that keeps
// its picture is given only what changed since the frame it shows, and no
// frame at all when nothing did. Before drawing it
// works out visibility and raises OnBecameInvisible on the objects whose
// renderer left the view of every camera.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/roster.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public System {
 public:
  /// Without a backend nothing is drawn, but visibility still runs.
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

  /// Draws the frame (the Render phase).
  void Step() override;
  /// Whether the last Step gave the backend a frame (false: nothing had changed).
  bool Drew() const { return _drew; }
  /// Updates which renderers some camera sees and raises OnBecameInvisible
  /// once per leaving (the Visibility phase).
  void UpdateVisibility();

  /// The sorting layers from back to front; "Default" alone at first.
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& SortingLayers() const { return _layers; }
  /// The index of a layer; an unknown name sorts after every known layer
  /// and is logged once.
  int SortingLayerIndex(const std::string& name);
  /// The culling mask of the named layers (see Camera::CullingMask).
  uint32_t LayerMask(const std::vector<std::string>& names);

  /// Adds a drawing step run after every camera, whose quads are in view
  /// pixels; returns its id for RemoveScreenLayer.
  int AddScreenLayer(std::function<void(DrawList&)> draw);
  void RemoveScreenLayer(int id);

  RenderBackend* Backend() const { return _backend.get(); }
  /// While off, frames are not drawn (visibility still runs): a headless
  /// run draws only the frames it saves.
  void SetDrawing(bool drawing) { _drawing = drawing; }
  bool Drawing() const { return _drawing; }
  /// The enabled cameras, in the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return _cameras.Items(); }

  // Registration by the components themselves (OnEnable / OnDisable).
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);

 private:
  /// Collects the camera's pass of the frame into `pass`.
  void CollectCamera(Camera& camera, FramePass& pass);
  /// Collects the screen layers' pass into `pass`.
  void CollectScreenLayers(FramePass& pass);

  std::unique_ptr<RenderBackend> _backend;
  std::vector<std::string> _layers{"Default"};
  std::set<std::string> _unknownLayersLogged;
  Roster<Renderer> _renderers;
  Roster<Camera> _cameras;
  std::map<int, std::function<void(DrawList&)>> _screenLayers;
  int _nextScreenLayer = 1;
  bool _drawing = true;
  bool _drew = false;
  std::vector<FramePass> _next;   // the frame being drawn
  std::vector<FramePass> _shown;  // the frame the backend shows; both keep their memory
};

/// Adds the render system (Render phase, with visibility at the Visibility
/// phase) and the particle step (Particles phase) to the engine.
RenderSystem& InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend);

/// The engine's render system, or nullptr when none is installed.
RenderSystem* FindRenderSystem();

}  // namespace engine
