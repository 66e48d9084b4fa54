/*
 * Turns a tree of scene objects into a flat, ordered list of images, and that list into quads in
 * view pixels. Rebuild walks down from the canvas's own object, placing each rect transform in its
 * parent's rectangle while press scale, tint and clip gather in the state handed to the children.
 * Collect rebuilds first, then applies that state to the quads the images add.
 */
#include "engine/ui/canvas.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 resolution) {
  if (resolution.x <= 0 || resolution.y <= 0) {
    Log::Warning(Describe() + ": a reference resolution must be positive; keeping 720 x 1280");
    resolution = {720, 1280};
  }
  _referenceResolution = resolution;
}

Rect Canvas::LocalRect() const { return {_referenceResolution * -0.5f, _referenceResolution}; }

Vector2 Canvas::WorldToView(Vector3 world) const {
  Vector3 local = GetTransform().InverseTransformPoint(world);
  // Local y runs up and view y down, hence the subtraction: with a reference height of 1280, local
  // y 640 gives 0.5 - 0.5 = 0, the top edge.
  return {(local.x / _referenceResolution.x + 0.5f) * kViewWidth,
          (0.5f - local.y / _referenceResolution.y) * kViewHeight};
}

Vector3 Canvas::ViewToWorld(Vector2 view) const {
  Vector3 local{(view.x / kViewWidth - 0.5f) * _referenceResolution.x,
                (0.5f - view.y / kViewHeight) * _referenceResolution.y, 0};
  return GetTransform().TransformPoint(local);
}

bool Canvas::Entry::Shows(Vector2 view) const {
  return !clip || (view.x >= clip->min.x && view.y >= clip->min.y && view.x <= clip->max.x && view.y <= clip->max.y);
}

std::vector<Canvas::Entry> Canvas::Rebuild() {
  std::vector<Entry> entries;
  Visit(Object(), LocalRect(), {}, entries);
  return entries;
}

void Canvas::Visit(SceneObject& object, const Rect& parentRect, Entry state, std::vector<Entry>& entries) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  // The canvas's own object has a Canvas too, so it is let through by identity; any other one ends
  // the walk.
  if (&object != &Object() && object.GetComponent<Canvas>()) return;
  Rect rect;
  if (&object == &Object()) {
    rect = LocalRect();
  } else if (RectTransform* layout = object.GetComponent<RectTransform>()) {
    rect = layout->Layout(parentRect);
  }
  // Drawn, not applied to the transform: whatever tweens or animators do
  // to the object's scale, the press multiplies onto it.
  if (Button* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled() && button->Press() > 0) {
    Vector2 pivot = state.Drawn(WorldToView(button->GetTransform().Position()));
    float factor = button->DrawnScale();
    // Scaling by f about a pivot c turns p * s + o into p * (s * f) + c + (o - c) * f: with c =
    // 100, f = 0.9, s = 1 and o = 0 the offset becomes 10, and 100 stays at 100.
    state.scale *= factor;
    state.offset = pivot + (state.offset - pivot) * factor;
    state.tint = state.tint * button->DrawnTint();
  }
  if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
    if (std::optional<ClipRect> own = mask->ViewRect()) {
      state.clip = Intersect(state.clip, ClipRect{state.Drawn(own->min), state.Drawn(own->max)});
    }
  }
  object.ForEachComponent<Image>([&](Image& image) {
    if (!image.IsActiveAndEnabled()) return;
    state.image = &image;
    entries.push_back(state);
  });
  // Each child gets a copy of the state, so nothing it adds reaches its siblings.
  for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), rect, state, entries);
}

void Canvas::Collect(DrawList& list) {
  for (const Entry& entry : Rebuild()) {
    size_t first = list.quads.size();
    entry.image->Collect(list, *this);
    for (size_t i = first; i < list.quads.size(); ++i) {
      DrawQuad& quad = list.quads[i];
      for (Vector2& corner : quad.corners) corner = entry.Drawn(corner);
      quad.color = quad.color * entry.tint;
      quad.clip = entry.clip;
    }
  }
}

void Canvas::OnEnable() {
  // Kept so that OnDisable removes the canvas from the router it was added to.
  _router = CurrentInputRouter();
  if (_router) _router->Add(*this);
}

void Canvas::OnDisable() {
  if (_router) _router->Remove(*this);
  _router = nullptr;
}

}  // namespace engine
