// The base of everything drawn in the world: sprites, skeleton meshes and
// particles. The render system asks each active, enabled renderer for its
// quads once per frame for every camera that sees it, and raises
// OnBecameInvisible on its object when it leaves the view of every camera.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer : public Component {
 public:
  /// Adds this renderer's quads for this frame, in world space, in drawing
  /// order; the render system sets their sorting layer, order and depth.
  virtual void Collect(DrawList& list) = 0;
  /// The world-space bounds of what it draws (min, max), for visibility.
  virtual std::pair<Vector2, Vector2> Bounds() const = 0;

  const std::string& SortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(std::string name);
  int SortingLayer() const { return _sortingLayer; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  /// Whether it was inside some camera's view in the last rendered frame.
  bool IsVisible() const { return _visible; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The object's local-to-world map in the plane of the view.
  struct Placement2D {
    Vector2 origin, x, y;  // where local (0, 0), and the local unit axes, land
    Vector2 operator()(Vector2 local) const { return origin + x * local.x + y * local.y; }
  };
  Placement2D Placement() const;

 private:
  friend class RenderSystem;
  std::string _sortingLayerName = "Default";
  int _sortingLayer = 0;
  int _sortingOrder = 0;
  bool _visible = false;
};

}  // namespace engine
