/*
 * Computes rectangles from anchors, pivot and size, and keeps the transform's position in step
 * with them. Positions flow both ways: Write puts the anchored position into the transform and
 * remembers what it wrote, and Adopt takes in whatever has moved the transform since. Rectangles
 * are not stored but worked out on request, climbing through the parents to a canvas or to an
 * object that has neither component.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::Awake() {
  // The first write comes before adopting starts, so the position the transform had until now is
  // overwritten, not taken for a move.
  Write(ParentRect());
  _adopting = true;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  // Takes in outside moves first, since Write overwrites the transform's position.
  Adopt();
  _anchorMin = anchor;
  Write(ParentRect());
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Adopt();
  _anchorMax = anchor;
  Write(ParentRect());
}

void RectTransform::SetPivot(Vector2 pivot) {
  Adopt();
  _pivot = pivot;
  Write(ParentRect());
}

void RectTransform::SetSizeDelta(Vector2 delta) {
  Adopt();
  _sizeDelta = delta;
  Write(ParentRect());
}

Vector2 RectTransform::AnchoredPosition() const {
  if (!_adopting) return _anchoredPosition;
  // With 10 anchored, 110 written and the transform now at 130, the result is 10 + (130 - 110) =
  // 30.
  return _anchoredPosition + (GetTransform().LocalPosition().XY() - _written);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  _anchoredPosition = position;
  Write(ParentRect());
}

void RectTransform::Adopt() { _anchoredPosition = AnchoredPosition(); }

Rect RectTransform::Layout(const Rect& parentRect) {
  Adopt();
  Write(parentRect);
  return RectIn(parentRect);
}

void RectTransform::Write(const Rect& parentRect) {
  if (Object().GetComponent<Canvas>()) return;  // the canvas places itself
  Vector2 local = AnchorReference(parentRect) + _anchoredPosition;
  Transform& transform = GetTransform();
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
  _written = local;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 low = parentRect.min + Scale(parentRect.size, _anchorMin);
  Vector2 high = parentRect.min + Scale(parentRect.size, _anchorMax);
  // For a parent that starts at -360 and is 720 wide, anchors 0 and 1 with pivot 0.25 give -360 +
  // 720 * 0.25 = -180.
  return low + Scale(high - low, _pivot);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  if (Canvas* own = Object().GetComponent<Canvas>()) return own->LocalRect();
  // Anchors 0 and 1 in a width of 720 with a delta of -40 give 680; with pivot 0.5 the rectangle
  // then starts at -340, as the local origin is the pivot.
  Vector2 size = Scale(parentRect.size, _anchorMax - _anchorMin) + _sizeDelta;
  return {Scale(size, _pivot) * -1, size};
}

Rect RectTransform::LocalRect() const { return RectIn(ParentRect()); }

Rect RectTransform::ParentRect() const {
  SceneObject* parent = Object().Parent();
  if (!parent) return {};
  if (Canvas* canvas = parent->GetComponent<Canvas>()) return canvas->LocalRect();
  if (RectTransform* rect = parent->GetComponent<RectTransform>()) return rect->LocalRect();
  return {};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  Rect r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.min.x, r.min.y, 0}), t.TransformPoint({r.Max().x, r.min.y, 0}),
          t.TransformPoint({r.Max().x, r.Max().y, 0}), t.TransformPoint({r.min.x, r.Max().y, 0})};
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return {};
  // Starts inside out, so that the first corner sets both bounds.
  Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
  for (const Vector3& corner : WorldCorners()) {
    Vector2 v = canvas->WorldToView(corner);
    low = {std::min(low.x, v.x), std::min(low.y, v.y)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y)};
  }
  return {low, high - low};
}

std::optional<Vector2> RectTransform::ViewToLocal(Vector2 view, const Canvas& canvas) const {
  Transform::WorldPose pose = GetTransform().World();
  constexpr float kCollapsed = 1e-6f;
  // A scale this near zero has no usable inverse.
  if (std::abs(pose.scale.x) < kCollapsed || std::abs(pose.scale.y) < kCollapsed) return std::nullopt;
  return pose.InverseTransformPoint(canvas.ViewToWorld(view)).XY();
}

Canvas* RectTransform::GetCanvas() const {
  for (SceneObject* o = &Object(); o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace engine
