// Places a UI object inside its parent's rectangle by anchors, pivot,
// anchored position and size delta, in canvas units. It writes the
// object's Transform local position (the pivot, relative to the parent's
// pivot), so world queries and tweens of the transform work as for any
// object; a move of the transform made by someone else is taken back into
// the anchored position.
#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  /// Fractions of the parent's rectangle, (0, 0) its bottom left.
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  /// The point of its own rectangle that its position places, as fractions.
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  /// The pivot's offset from the anchors' reference point, in canvas units;
  /// includes any move of the transform since the last layout.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  /// Its size less the size of the span between its anchors.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 delta);

  /// Its rectangle in its own local space, relative to its pivot. On a
  /// canvas's object: the canvas's rectangle.
  Rect LocalRect() const;
  /// The corners in world space: bottom left, bottom right, top right, top left.
  std::array<Vector3, 4> WorldCorners() const;
  /// Its bounds in view pixels through its canvas; empty without a canvas.
  Rect ScreenRect() const;
  /// The view point in its local space; none when it is collapsed (a scale of 0).
  std::optional<Vector2> ViewToLocal(Vector2 view, const Canvas& canvas) const;
  /// The canvas it belongs to: the nearest on its object or above it.
  Canvas* GetCanvas() const;

  /// Takes in a move of the transform made by someone else, then writes the
  /// layout to the transform. `parentRect` is the parent's LocalRect.
  /// Returns its own LocalRect.
  Rect Layout(const Rect& parentRect);

  void Awake() override;

 private:
  friend void RegisterUiKinds();

  Rect ParentRect() const;
  Rect RectIn(const Rect& parentRect) const;
  /// The anchors' reference point in the parent's space: between the
  /// anchors, as far along as the pivot.
  Vector2 AnchorReference(const Rect& parentRect) const;
  void Adopt();
  void Write(const Rect& parentRect);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  Vector2 _written;        // the local position it last wrote
  bool _adopting = false;  // from Awake on: before it, the fields win
};

}  // namespace engine
