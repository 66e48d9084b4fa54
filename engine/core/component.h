// The base of every behaviour attached to a scene object. The engine calls
// its hooks in the order Awake, OnEnable, Start, Update (each frame), the
// input and physics hooks, OnBecameInvisible, OnDisable, OnDestroy; every
// call is a boundary where an escaping exception is logged and ends only
// that call.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/kind.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Object() const { return *_object; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  /// Turning a component off or on raises OnDisable or OnEnable when its
  /// object is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  /// The kind this component was registered as, or nullptr.
  const ComponentKind* Kind() const;
  /// Runs the named operation of this component's kind; false if it has none.
  bool Call(const std::string& operation, const Argument& argument = {});

  /// Starts a routine hosted by this component; its first step runs now.
  /// The routine stops when this component is destroyed.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine started on this component under `name`.
  void StopRoutines(const std::string& name);
  void StopAllRoutines();

  /// Calls the named operation after `delay` seconds of game time, then every
  /// `period` seconds (never again when `period` <= 0).
  void InvokeRepeating(const std::string& operation, float delay, float period);
  void Invoke(const std::string& operation, float delay) { InvokeRepeating(operation, delay, 0); }
  /// The same for a member of this component's own kind, which the compiler
  /// checks (`InvokeRepeating(&BallPool::EnableFreeBall, 1, 1)`).
  template <class C>
  requires std::is_base_of_v<Component, C>
  void InvokeRepeating(void (C::*method)(), float delay, float period) {
    if (!dynamic_cast<C*>(this)) throw std::invalid_argument(Describe() + " has no such operation to invoke");
    ScheduleInvoke([method](Component& self) { (static_cast<C&>(self).*method)(); }, delay, period);
  }
  /// Cancels every pending invocation of this component.
  void CancelInvoke();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnMouseDown() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnBecameInvisible() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  std::string Describe() const override;

 private:
  friend class SceneObject;
  friend class Engine;

  void ScheduleInvoke(std::function<void(Component&)> call, float delay, float period);

  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableRaised = false;  // OnEnable was raised and OnDisable is owed
  bool _destroying = false;
  size_t _registryIndex = 0;
};

}  // namespace engine
