/*
 * Steps a controller's states in time and writes the sampled track values to scene objects.
 * Setting a controller, firing a trigger or rebinding just records a state through Enter; nothing
 * moves until the next Advance, which binds if needed, moves the clock and calls Show. Bindings
 * are kept per state and per track in the controller's order, so Show can use the same indices for
 * both. They are thrown away whenever the controller changes or Rebind is called.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

/// A step that lands this close before a state's end counts as reaching it.
constexpr float kTimeEpsilon = 1e-5f;

// StateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  _controller = std::move(controller);
  _bound = false;
  if (_controller) Enter(_controller->DefaultState());
}

void Animator::SetSpeed(float speed) {
  // Written as a negated condition so that NaN, which fails every comparison, is caught as well;
  // infinity is also taken as 0.
  if (!(std::isfinite(speed) && speed >= 0)) {
    Log::Warning(Describe() + ": speed " + std::to_string(speed) + " is taken as 0");
    speed = 0;
  }
  _speed = speed;
}

void Animator::SetTrigger(const std::string& trigger) {
  int state = _controller ? _controller->TriggerState(trigger) : -1;
  if (state < 0) {
    Log::Warning(Describe() + ": no trigger '" + trigger + "'");
    return;
  }
  Enter(static_cast<size_t>(state));
}

void Animator::Rebind() {
  _bound = false;
  if (_controller) Enter(_controller->DefaultState());
}

const std::string& Animator::StateName() const { return _controller ? _controller->States()[_state].name : kNoState; }

// A triggered state of 0.5 s at 0.49 s, advanced by 0.02 s, ends and leaves the default state at
// 0.01 s, so no time is lost in the change. If the step is longer than the default state too, fmod
// wraps it: 3.2 s in a 1 s loop shows 0.2 s.
void Animator::Advance(float seconds) {
  if (!_controller) return;
  // Paths are looked up at the first step, not in SetController, so objects may be added in
  // between.
  if (!_bound) Bind();
  if (_entered) {
    _entered = false;  // a state shows its first pose before it advances
  } else {
    _time += seconds * _speed;
    size_t defaultState = _controller->DefaultState();
    float length = _controller->States()[_state].length;
    if (_state != defaultState && _time + kTimeEpsilon >= length) {
      // The tolerance can end a state slightly early, which would make the remainder negative
      // without the max.
      _time = std::max(0.0f, _time - length);
      _state = defaultState;
      length = _controller->States()[_state].length;
    }
    // A default state of zero length stays at 0, as fmod by zero would give NaN.
    if (_state == defaultState) _time = length > 0 ? std::fmod(_time, length) : 0;
  }
  Show();
}

void Animator::OnEnable() { InstallAnimators(Engine::Current()).Add(*this); }

void Animator::OnDisable() {
  // Disabling looks for the system without installing one, and leaves state and time alone, so
  // enabling again goes on from the same pose.
  if (auto* system = Engine::Current().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Enter(size_t state) {
  _state = state;
  _time = 0;
  _entered = true;
}

void Animator::Bind() {
  _bound = true;
  _bindings.clear();
  const AnimatorSystem* system = Engine::Current().FindSystem<AnimatorSystem>();
  for (const AnimatorState& state : _controller->States()) {
    std::vector<Binding>& bindings = _bindings.emplace_back();
    for (const AnimationTrack& track : state.tracks) {
      // The binding is added before the lookup, so a track whose object is missing still holds its
      // place and later tracks keep their indices.
      Binding& binding = bindings.emplace_back();
      SceneObject* object = track.path.empty() ? &Object() : Object().Find(track.path);
      if (!object) {
        Log::Warning(Describe() + ": state '" + state.name + "' animates '" + track.path + "', which is not there");
        continue;
      }
      binding.object = object;
      if (track.property != AnimatedProperty::Color && track.property != AnimatedProperty::Alpha) continue;
      if (system) binding.color = system->FindColor(*object);
      if (!binding.color) {
        Log::Warning(Describe() + ": state '" + state.name + "' tints '" + track.path + "', which has no colour");
      }
    }
  }
}

void Animator::Show() {
  const AnimatorState& state = _controller->States()[_state];
  const std::vector<Binding>& bindings = _bindings[_state];
  for (size_t i = 0; i < state.tracks.size(); ++i) {
    const AnimationTrack& track = state.tracks[i];
    // The object may have been destroyed since binding; its track is then skipped without a
    // warning.
    SceneObject* object = bindings[i].object.TryGet();
    if (!object) continue;
    std::array<float, 4> v = track.Sample(_time);
    Transform& transform = object->GetTransform();
    switch (track.property) {
      case AnimatedProperty::Position: transform.SetLocalPosition({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Rotation: transform.SetLocalRotation(Quaternion::Euler({0, 0, v[0]})); break;
      case AnimatedProperty::Scale: transform.SetLocalScale({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha: {
        const std::optional<ColorAccess>& access = bindings[i].color;
        Component* tinted = access ? access->component.TryGet() : nullptr;
        if (!tinted) break;
        Color color{v[0], v[1], v[2], v[3]};
        if (track.property == AnimatedProperty::Alpha) {
          // An alpha track has a single value, so the current colour is read first and its red,
          // green and blue are kept; a colour track replaces all four.
          color = access->get(*tinted);
          color.a = v[0];
        }
        access->set(*tinted, color);
        break;
      }
    }
  }
}

}  // namespace engine
