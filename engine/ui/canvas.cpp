#include "engine/ui/canvas.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_router.h"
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
  return {(local.x / _referenceResolution.x + 0.5f) * kViewWidth,
          (0.5f - local.y / _referenceResolution.y) * kViewHeight};
}

Vector3 Canvas::ViewToWorld(Vector2 view) const {
  Vector3 local{(view.x / kViewWidth - 0.5f) * _referenceResolution.x,
                (0.5f - view.y / kViewHeight) * _referenceResolution.y, 0};
  return GetTransform().TransformPoint(local);
}

std::vector<Image*> Canvas::Rebuild() {
  std::vector<Image*> images;
  Visit(Object(), LocalRect(), images);
  return images;
}

void Canvas::Visit(SceneObject& object, const Rect& parentRect, std::vector<Image*>& images) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  if (&object != &Object() && object.GetComponent<Canvas>()) return;
  Rect rect;
  if (&object == &Object()) {
    rect = LocalRect();
  } else if (RectTransform* layout = object.GetComponent<RectTransform>()) {
    rect = layout->Layout(parentRect);
  }
  for (Image* image : object.GetComponents<Image>()) {
    if (image->IsActiveAndEnabled()) images.push_back(image);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), rect, images);
}

void Canvas::Collect(DrawList& list) {
  for (Image* image : Rebuild()) image->Collect(list, *this);
}

void Canvas::OnEnable() {
  _router = CurrentInputRouter();
  if (_router) _router->Add(*this);
}

void Canvas::OnDisable() {
  if (_router) _router->Remove(*this);
  _router = nullptr;
}

}  // namespace engine
