// The base of the UI controls that take presses (buttons, sliders). The
// input router hands a press to the nearest selectable at or above the
// image it hit, follows that pointer until it is released, and says
// whether the release was over the same selectable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Selectable : public Component {
 public:
  /// A selectable that isn't interactable still takes (and swallows) presses.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  /// Pointer positions are view pixels. Down comes only while interactable.
  virtual void OnPointerDown(Vector2) {}
  virtual void OnDrag(Vector2) {}
  virtual void OnPointerUp(Vector2, bool /*overThis*/) {}

 protected:
  bool _interactable = true;
};

}  // namespace engine
