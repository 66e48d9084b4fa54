// Plays an AnimatorController on its object and its descendants: the
// default state loops, a trigger plays its state once and returns to the
// default. Stepped by the AnimatorSystem while enabled on an active object;
// disabled, it is frozen where it is. See docs/animator-format.md.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/color_access.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Animator : public Component {
 public:
  const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
  /// Plays `controller` from the start of its default state (nullptr: nothing).
  void SetController(std::shared_ptr<AnimatorController> controller);

  float Speed() const { return _speed; }
  /// Multiplies the frame duration; a negative or NaN speed is taken as 0
  /// with a warning.
  void SetSpeed(float speed);

  /// Plays the trigger's state once from its start, then the default state.
  /// A trigger the controller doesn't have writes a warning and changes nothing.
  void SetTrigger(const std::string& trigger);
  /// Back to the default state from its start, bound afresh to the objects
  /// that the tracks' paths name now.
  void Rebind();

  /// The state playing ("" without a controller) and the seconds into it.
  const std::string& StateName() const;
  float StateTime() const { return _time; }

  /// Advances by `seconds` × Speed() and shows the pose; the AnimatorSystem
  /// calls it once per frame.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Where one track's values go; empty when its object is missing.
  struct Binding {
    Ref<SceneObject> object;
    std::optional<ColorAccess> color;
  };

  void Enter(size_t state);
  void Bind();
  void Show();

  std::shared_ptr<AnimatorController> _controller;
  float _speed = 1;
  size_t _state = 0;
  float _time = 0;
  bool _entered = false;  // a state was entered and has not shown its first pose yet
  bool _bound = false;
  std::vector<std::vector<Binding>> _bindings;  // per state, per track
};

}  // namespace engine
