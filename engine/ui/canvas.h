// The root of a screen-space UI: a rectangle of its reference resolution
// (720 x 1280 canvas units by default) centred on its object, mapped onto
// the whole view. Its images draw over the world in hierarchy order, later
// on top; canvases stack by sorting order, then by hierarchy order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

namespace engine {

class Image;
class InputRouter;

class Canvas final : public Component {
 public:
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  /// Its area in its object's local space, y up, centred on the object.
  Rect LocalRect() const;
  /// Between world space (through the canvas object's transform) and view
  /// pixels, (0, 0) at the top left of the 720 x 1280 view.
  Vector2 WorldToView(Vector3 world) const;
  Vector3 ViewToWorld(Vector2 view) const;

  /// Lays out every rect transform under it, parents first, and returns its
  /// active, enabled images in drawing order (bottom first). What lies
  /// under a nested canvas belongs to that canvas.
  std::vector<Image*> Rebuild();
  /// Rebuilds, then adds a quad in view pixels for each visible image,
  /// bottom first.
  void Collect(DrawList& list);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiKinds();

  void Visit(SceneObject& object, const Rect& parentRect, std::vector<Image*>& images);

  Vector2 _referenceResolution{720, 1280};
  int _sortingOrder = 0;
  InputRouter* _router = nullptr;  // set while registered
};

}  // namespace engine
