// A horizontal UI slider: a press or a drag on it sets its value from the
// pointer's x along its rectangle, left is minValue and right maxValue. A
// change of value calls the scene's onValueChanged bindings with the new
// value, then the OnValueChanged event; its fill and handle follow it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  float MinValue() const { return _minValue; }
  void SetMinValue(float value);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  float Value() const { return _value; }
  /// Clamps to the range; raises onValueChanged only when the value changes.
  void SetValue(float value);
  /// Clamps and shows the value without calling anyone: a value the player
  /// did not choose (a muted start shows 0 over a stored volume).
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range, 0 to 1.
  float NormalizedValue() const;

  /// The fill stretches from its parent's left to the value; the handle's
  /// anchors sit at the value.
  void SetFillRect(Ref<RectTransform> fill);
  void SetHandleRect(Ref<RectTransform> handle);

  /// The scene's onValueChanged bindings; their own arguments are ignored.
  std::vector<Binding>& Bindings() { return _onValueChanged; }
  /// For code; raised after the bindings.
  Event<float>& OnValueChanged() { return _changed; }

  /// The view point, on its rectangle's middle line, where a press gives
  /// `value`; none when it has no canvas.
  std::optional<Vector2> ViewPointFor(float value) const;

  void Awake() override;
  void OnPointerDown(Vector2 view) override;
  void OnDrag(Vector2 view) override;

 private:
  friend void RegisterUiKinds();

  void SetFromPointer(Vector2 view);
  float Clamped(float value) const;
  float Fraction(float value) const;
  void UpdateVisuals();

  float _minValue = 0;
  float _maxValue = 1;
  float _value = 0;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  std::vector<Binding> _onValueChanged;
  Event<float> _changed;
};

}  // namespace engine
