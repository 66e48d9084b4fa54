/*
 * Connects a component to its scene object and to the current engine, which runs its routines and
 * repeated calls. SetEnabled raises OnEnable and OnDisable in turn, with _enableRaised recording
 * whether an OnEnable still awaits its OnDisable. Kind looks up the registered description by
 * run-time type, and Call uses it to run an operation by name.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() {
  MarkDead();
  // A component may be destroyed when no engine is current, so this is checked before Current() is
  // used.
  if (Engine::HasCurrent()) Engine::Current().Unregister(*this);
}

Transform& Component::GetTransform() const { return _object->GetTransform(); }

const std::string& Component::Name() const { return _object->Name(); }

// Works for a half-built component too: without an object it gives the kind's name alone, and
// "component" when the type has no registered kind.
std::string Component::Describe() const {
  const ComponentKind* kind = Kind();
  std::string what = kind ? kind->name : "component";
  return _object ? what + " on '" + _object->Path() + "'" : what;
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroying && _object && _object->ActiveInHierarchy() && !_object->IsDestroying();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Engine& engine = Engine::Current();
  if (enabled) {
    if (!_awoken) {
      // Before its awakening a component gets no OnEnable from here; the engine decides whether it
      // is ready.
      engine.AwakeIfReady(*this);
    } else if (!_enableRaised && IsActiveAndEnabled()) {
      // Set before the callback, so an OnEnable that disables its own component still gets the
      // matching OnDisable.
      _enableRaised = true;
      Guard([&] { OnEnable(); }, [&] { return Describe() + " OnEnable"; });
    }
  } else if (_enableRaised) {
    // Reached only after an OnEnable was raised: a component switched on and off under an inactive
    // object gets neither callback.
    _enableRaised = false;
    Guard([&] { OnDisable(); }, [&] { return Describe() + " OnDisable"; });
  }
}

const ComponentKind* Component::Kind() const { return KindRegistry::Instance().Find(typeid(*this)); }

bool Component::Call(const std::string& operation, const Argument& argument) {
  const ComponentKind* kind = Kind();
  const Operation* op = kind ? kind->FindOperation(operation) : nullptr;
  // False means only that the kind or the operation is unknown; what the operation itself does is
  // not reported.
  if (!op) return false;
  Argument converted = ConvertArgument(argument, op->argumentType);
  op->call(*this, converted);
  return true;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  return Engine::Current().Routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopRoutines(const std::string& name) { Engine::Current().Routines().StopNamed(*this, name); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Component::InvokeRepeating(const std::string& operation, float delay, float period) {
  Engine& engine = Engine::Current();
  // The clock's present time and frame go along as the moment from which the delay is given.
  engine.Invokes().Schedule(*this, operation, delay, period, engine.GetClock().time, engine.GetClock().frame);
}

void Component::ScheduleInvoke(std::function<void(Component&)> call, float delay, float period) {
  Engine& engine = Engine::Current();
  // The function does the work here, so a fixed text fills the place of the operation's name.
  engine.Invokes().Schedule(*this, "an operation", delay, period, engine.GetClock().time, engine.GetClock().frame,
                            std::move(call));
}

void Component::CancelInvoke() { Engine::Current().Invokes().Cancel(*this); }

}  // namespace engine
