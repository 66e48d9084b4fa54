// Draws the frame: every camera in depth order with the renderers it sees,
// sorted by sorting layer, order, depth and collection order, then the
// screen layers (the UI canvas) on top in view pixels. Before drawing it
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
  void DrawCamera(Camera& camera);
  void DrawScreenLayers();

  std::unique_ptr<RenderBackend> _backend;
  std::vector<std::string> _layers{"Default"};
  std::set<std::string> _unknownLayersLogged;
  Roster<Renderer> _renderers;
  Roster<Camera> _cameras;
  std::map<int, std::function<void(DrawList&)>> _screenLayers;
  int _nextScreenLayer = 1;
  bool _drawing = true;
  DrawList _list;  // reused from frame to frame to keep its memory
};

/// Adds the render system (Render phase, with visibility at the Visibility
/// phase) and the particle step (Particles phase) to the engine.
RenderSystem& InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend);

/// The engine's render system, or nullptr when none is installed.
RenderSystem* FindRenderSystem();

}  // namespace engine
