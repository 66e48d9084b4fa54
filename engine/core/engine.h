// The one object that owns the scenes, the clock and every subsystem, and
// runs frames in a fixed order. The game reaches it through Engine::Current()
// and the free functions below, never through a pointer passed around.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/invoker.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

/// The clock: game time is fixed for a frame; the frame duration is the
/// duration of the previous frame.
struct Clock {
  double time = 0;
  float deltaTime = 0;
  uint64_t frame = 0;
};

/// The places in a frame where subsystems run, in frame order. Between
/// Input and Tweens come Start, Update, routines and repeating invocations;
/// after Render come end-of-frame routines, reaping and scene activation.
enum class Phase { Input, Tweens, Skeletons, Animators, Physics, Particles, Audio, Visibility, Render, Count };

class System {
 public:
  virtual ~System() = default;
  virtual void Step() = 0;
};

class Engine {
 public:
  /// Becomes the current engine until destroyed.
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  /// Advances game time by `duration` and runs one frame.
  void RunFrame(float duration);

  const Clock& GetClock() const { return _clock; }
  SceneManager& Scenes() { return _scenes; }
  RoutineScheduler& Routines() { return _routines; }
  Invoker& Invokes() { return _invokes; }
  Random& GetRandom() { return _random; }
  InputQueue& Input() { return _input; }

  /// Adds a subsystem stepped at its phase; systems of one phase run in the
  /// order they were added.
  template <class T>
  T& AddSystem(Phase phase, std::unique_ptr<T> system) {
    T& ref = *system;
    _systemsByType[typeid(T)] = system.get();
    _phases[static_cast<size_t>(phase)].push_back(std::move(system));
    return ref;
  }
  /// Adds a subsystem that is never stepped: state of the layer above that
  /// lives as long as this engine. Such systems end right after the scenes
  /// do, before every stepped one, in the reverse order of their adding.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    _systemsByType[typeid(T)] = system.get();
    _kept.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = _systemsByType.find(typeid(T));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// While held, new components wait for Awake/OnEnable until the hold ends
  /// (a scene file binds every field first). Holds nest.
  void HoldLifecycle();
  void ReleaseLifecycle();

  /// Asks the program to end after this frame (the game's quit).
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  /// While held, a frame moves the clock and runs its input phase only:
  /// nothing else runs, moves, sounds or is drawn (the toy's rest).
  void HoldFrames(bool held) { _framesHeld = held; }
  bool FramesHeld() const { return _framesHeld; }

  /// Every enabled component on an active object, in creation order.
  template <class F>
  void ForEachLiveComponent(F&& f) const;

  // Bookkeeping used by SceneObject, Component and SceneManager.
  void Register(Component& component);
  void Unregister(Component& component);
  void AwakeIfReady(Component& component);
  void QueueDestroy(SceneObject& object);
  void QueueDestroy(Component& component);
  /// Reaps what was destroyed: OnDisable, OnDestroy, then the memory.
  void Reap();

 private:
  void StartPending();
  void UpdateAll();
  void StepPhase(Phase phase);
  void Shutdown();
  void DestroyNow(SceneObject& object);
  void EndLife(Component& component);
  void DestroyNow(Component& component);

  Clock _clock;
  Random _random;
  InputQueue _input;
  SceneManager _scenes;
  RoutineScheduler _routines;
  Invoker _invokes;
  std::vector<std::unique_ptr<System>> _phases[static_cast<size_t>(Phase::Count)];
  std::vector<std::unique_ptr<System>> _kept;  // never stepped
  std::unordered_map<std::type_index, System*> _systemsByType;
  std::vector<Component*> _components;
  std::vector<Ref<Component>> _heldAwake;
  std::vector<SceneObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  int _holdDepth = 0;
  bool _quitRequested = false;
  bool _framesHeld = false;
  bool _componentsDirty = false;
};

/// Calls `f`, catching whatever escapes it: the error goes to the log as
/// "<where()>: <what>" and only this call ends. `where` is only called on an
/// error, so the happy path formats nothing. Returns whether `f` finished.
template <class F, class W>
bool Guard(F&& f, W&& where) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(where()) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(where()) + ": unknown error");
  }
  return false;
}

double GameTime();
float FrameDuration();
Random& GlobalRandom();

template <class F>
void Engine::ForEachLiveComponent(F&& f) const {
  for (Component* c : _components) {
    if (c && c->IsActiveAndEnabled()) f(*c);
  }
}

}  // namespace engine
