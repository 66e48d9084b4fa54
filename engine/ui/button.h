// A UI button: a press on it followed by a release over the same button
// clicks it, calling the scene's onClick bindings in order and then the
// OnClick event. While a pointer holds it (and for a moment after any
// press, so that a quick tap shows too), it draws pressed: its images
// shrink to pressedScale about its pivot and take on pressedColor, easing
// in at once and springing back on release.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  /// The scene's onClick bindings.
  std::vector<Binding>& Bindings() { return _onClick; }
  /// For code; raised on each click after the bindings.
  Event<>& OnClick() { return _clicked; }
  /// Clicks now, when interactable.
  void Click();

  /// Whether it shows presses at all (on by default).
  bool PressFeedback() const { return _pressFeedback; }
  void SetPressFeedback(bool on) { _pressFeedback = on; }
  /// The drawn size when fully pressed, as a factor on whatever scale its
  /// object has; must be positive (a bad value is logged and 0.9 kept).
  float PressedScale() const { return _pressedScale; }
  void SetPressedScale(float scale);
  /// Multiplies its images' colours when fully pressed; white by default.
  engine::Color PressedColor() const { return _pressedColor; }
  void SetPressedColor(engine::Color color) { _pressedColor = color; }

  /// How far it is drawn pressed, 0 (released) to 1; it only draws the
  /// press, its transform is left alone.
  float Press() const { return _press; }
  /// The drawn scale and tint for Press().
  float DrawnScale() const { return 1 + (_pressedScale - 1) * _press; }
  engine::Color DrawnTint() const { return engine::Color::Lerp(engine::Color::White(), _pressedColor, _press); }

  void OnPointerDown(Vector2 view) override;
  void OnPointerUp(Vector2 view, bool overThis) override;
  /// Eases Press() toward whether it is held.
  void Update() override;
  void OnDisable() override {
    _press = 0;
    _shownUntil = -1;
  }

 private:
  friend void RegisterUiKinds();

  std::vector<Binding> _onClick;
  Event<> _clicked;
  bool _pressFeedback = true;
  float _pressedScale = 0.9f;
  engine::Color _pressedColor;
  float _press = 0;
  double _shownUntil = -1;  // game time: the shortest press shows until then
};

}  // namespace engine
