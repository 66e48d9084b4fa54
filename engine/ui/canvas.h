// The root of a screen-space UI: a rectangle of its reference resolution
// (720 x 1280 canvas units by default) centred on its object, mapped onto
// the whole view. Its images draw over the world in hierarchy order, later
// on top, shrunk by the buttons pressed above them and cut by the masks
// above them; canvases stack by sorting order, then by hierarchy order.
#pragma once

#include <optional>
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

  /// An image as it is drawn: through the presses of the buttons at or
  /// above it (a scale about each one's pivot, a tint) and cut by the masks
  /// at or above it.
  struct Entry {
    Image* image = nullptr;
    float scale = 1;  // a view point p of its layout is drawn at p * scale + offset
    Vector2 offset;
    Color tint;                    // multiplies its colour
    std::optional<ClipRect> clip;  // view pixels; none: the whole view

    Vector2 Drawn(Vector2 view) const { return view * scale + offset; }
    /// Whether the view point is inside its clip (edges included).
    bool Shows(Vector2 view) const;
  };

  /// Lays out every rect transform under it, parents first, and returns its
  /// active, enabled images in drawing order (bottom first). What lies
  /// under a nested canvas belongs to that canvas, which draws it without
  /// the masks and presses above it.
  std::vector<Entry> Rebuild();
  /// Rebuilds, then adds a quad in view pixels for each visible image,
  /// bottom first, pressed and cut as its entry says.
  void Collect(DrawList& list);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiKinds();

  void Visit(SceneObject& object, const Rect& parentRect, Entry state, std::vector<Entry>& entries);

  Vector2 _referenceResolution{720, 1280};
  int _sortingOrder = 0;
  InputRouter* _router = nullptr;  // set while registered
};

}  // namespace engine
