/*
 * Keeps a slider's value inside its range and shows it by moving the anchors of two other
 * rectangles. Pointer input and range changes go through SetValue, which stores and shows the
 * clamped value before it calls anyone. Fraction is the shared way from a value to a place: the
 * visuals and ViewPointFor both use it, and SetFromPointer computes the reverse.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Awake() {
  // The scene loader fills the fields directly, so the value may lie outside the range until this
  // clamp; no listener is called for it.
  _value = Clamped(_value);
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  _minValue = value;
  SetValue(_value);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  SetValue(_value);
  // SetValue returns early when the value still fits, yet its fraction has moved: value 1 goes
  // from 1 to 0.5 when the range 0..1 becomes 0..2.
  UpdateVisuals();
}

float Slider::Clamped(float value) const {
  // std::clamp requires low <= high, so the ends are sorted first; minValue may be above maxValue,
  // if only between two setter calls.
  return std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
}

float Slider::Fraction(float value) const {
  float span = _maxValue - _minValue;
  // A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. An empty
  // range gives 0 instead of a division by zero.
  return span == 0 ? 0 : Clamp01((value - _minValue) / span);
}

float Slider::NormalizedValue() const { return Fraction(_value); }

void Slider::SetValue(float value) {
  value = Clamped(value);
  if (value == _value) return;
  SetValueWithoutNotify(value);
  // Iterates over a copy, so a binding that edits the list through Bindings() can't invalidate the
  // loop.
  for (const Binding& binding : std::vector<Binding>(_onValueChanged)) CallBinding(binding, value, *this);
  Guard([&] { _changed.Raise(value); }, [&] { return Describe() + " OnValueChanged"; });
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamped(value);
  UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
  _fillRect = std::move(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
  _handleRect = std::move(handle);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (RectTransform* fill = _fillRect.TryGet()) {
    fill->SetAnchorMin({0, fill->AnchorMin().y});
    fill->SetAnchorMax({t, fill->AnchorMax().y});
  }
  if (RectTransform* handle = _handleRect.TryGet()) {
    handle->SetAnchorMin({t, handle->AnchorMin().y});
    handle->SetAnchorMax({t, handle->AnchorMax().y});
  }
}

void Slider::OnPointerDown(Vector2 view) { SetFromPointer(view); }

void Slider::OnDrag(Vector2 view) {
  // The control may be switched off while a pointer is still held, so each drag checks again.
  if (Interactable()) SetFromPointer(view);
}

void Slider::SetFromPointer(Vector2 view) {
  RectTransform* layout = Object().GetComponent<RectTransform>();
  Canvas* canvas = layout ? layout->GetCanvas() : nullptr;
  std::optional<Vector2> local = canvas ? layout->ViewToLocal(view, *canvas) : std::nullopt;
  if (!local) return;
  Rect rect = layout->LocalRect();
  // With min.x -100 and width 200, a local x of 50 gives 150 / 200 = 0.75. A rectangle without
  // width gives minValue.
  float t = rect.size.x > 0 ? Clamp01((local->x - rect.min.x) / rect.size.x) : 0;
  SetValue(_minValue + t * (_maxValue - _minValue));
}

std::optional<Vector2> Slider::ViewPointFor(float value) const {
  RectTransform* layout = Object().GetComponent<RectTransform>();
  Canvas* canvas = layout ? layout->GetCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  // Fraction clamps, so a value outside the range gives the point at the nearer end.
  float t = Fraction(value);
  Rect rect = layout->LocalRect();
  Vector3 world = layout->GetTransform().TransformPoint({rect.min.x + t * rect.size.x, rect.Center().y, 0});
  return canvas->WorldToView(world);
}

}  // namespace engine
