/*
 * Drives the engine through its frames and carries components from registration to destruction.
 * Component pointers sit in one list whose slots are emptied when a component leaves and compacted
 * at the end of a frame, so hooks may add or destroy components while the list is being walked.
 * Lifecycle hooks run inside Guard, so an exception ends just that hook. Destruction takes two
 * steps: QueueDestroy marks and queues, then Reap runs the closing hooks and frees the memory.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine(uint64_t seed) : _random(seed) {
  assert(!g_current && "only one engine at a time");
  g_current = this;
}

Engine::~Engine() {
  Shutdown();
  // Each kept system leaves the type map before it is freed, so a lookup cannot return a dying
  // one. The current-engine pointer is cleared after this loop, so their destructors can still
  // call Current().
  while (!_kept.empty()) {
    const auto& system = *_kept.back();
    _systemsByType.erase(typeid(system));
    _kept.pop_back();
  }
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RunFrame(float duration) {
  _clock.time += duration;
  _clock.deltaTime = duration;
  ++_clock.frame;

  StepPhase(Phase::Input);
  // The input phase has already run, so an input system can lift the hold and let the rest of this
  // same frame proceed.
  if (_framesHeld) return;
  StartPending();
  UpdateAll();
  _routines.StepFrame(_clock.time, _clock.frame);
  _invokes.Service(_clock.time, _clock.frame);
  for (size_t p = static_cast<size_t>(Phase::Tweens); p < static_cast<size_t>(Phase::Count); ++p) {
    StepPhase(static_cast<Phase>(p));
  }
  _routines.StepEndOfFrame(_clock.frame);
  Reap();
  _scenes.ServiceLoads(_clock.frame);
  // Collects what was queued for destruction while scene loads were serviced, before empty scenes
  // are dropped.
  Reap();
  _scenes.DropEmptyScenes();
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = i;
    _componentsDirty = false;
  }
}

void Engine::StepPhase(Phase phase) {
  for (auto& system : _phases[static_cast<size_t>(phase)]) system->Step();
}

void Engine::StartPending() {
  // The count is taken once, so components registered by a Start hook wait for the next frame.
  // Indexing also survives a reallocation of the list, which iterators would not.
  size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (!c || c->_started || !c->_awoken || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not tried again.
    c->_started = true;
    Guard([&] { c->Start(); }, [&] { return c->Describe() + " Start"; });
  }
}

void Engine::UpdateAll() {
  size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (!c || !c->_started || !c->IsActiveAndEnabled()) continue;
    Guard([&] { c->Update(); }, [&] { return c->Describe() + " Update"; });
  }
}

void Engine::Register(Component& component) {
  component._registryIndex = _components.size();
  _components.push_back(&component);
}

void Engine::Unregister(Component& component) {
  size_t i = component._registryIndex;
  if (i < _components.size() && _components[i] == &component) {
    // Emptying the slot instead of erasing it keeps the other components' indices right until
    // RunFrame compacts the list.
    _components[i] = nullptr;
    _componentsDirty = true;
  }
}

void Engine::HoldLifecycle() { ++_holdDepth; }

void Engine::ReleaseLifecycle() {
  if (--_holdDepth > 0) return;
  _holdDepth = 0;
  // The list is emptied before the hooks run, because an Awake may open a new hold and add to it.
  std::vector<Ref<Component>> held = std::exchange(_heldAwake, {});
  for (const Ref<Component>& c : held) {
    if (Component* live = c.TryGet()) AwakeIfReady(*live);
  }
}

void Engine::AwakeIfReady(Component& c) {
  if (c._awoken || c._destroying) return;
  if (_holdDepth > 0) {
    if (std::find(_heldAwake.begin(), _heldAwake.end(), &c) == _heldAwake.end()) _heldAwake.emplace_back(c);
    return;
  }
  if (!c._object->ActiveInHierarchy()) return;
  c._awoken = true;
  Guard([&] { c.Awake(); }, [&] { return c.Describe() + " Awake"; });
  // Awake may have switched the component off, or OnEnable may have been raised during it; the
  // flag keeps the hook from running twice.
  if (c.IsActiveAndEnabled() && !c._enableRaised) {
    c._enableRaised = true;
    Guard([&] { c.OnEnable(); }, [&] { return c.Describe() + " OnEnable"; });
  }
}

void Engine::QueueDestroy(SceneObject& object) {
  if (object._destroying) return;
  object.MarkDestroying();
  _destroyObjects.push_back(&object);
}

void Engine::QueueDestroy(Component& component) {
  if (component._destroying) return;
  component._destroying = true;
  _destroyComponents.push_back(&component);
}

void Engine::Reap() {
  // Hooks may destroy more; a bounded number of rounds keeps a hook that
  // destroys forever from hanging the frame.
  for (int round = 0; round < 16 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
    // Taking both lists leaves empty ones for the hooks to fill. Those entries get the next round,
    // and what is left after 16 rounds stays queued for the next Reap.
    std::vector<Component*> components = std::exchange(_destroyComponents, {});
    std::vector<SceneObject*> objects = std::exchange(_destroyObjects, {});
    // Components of objects that die anyway go with their objects.
    std::erase_if(components, [](Component* c) { return c->_object->_destroying; });
    for (Component* c : components) DestroyNow(*c);
    // Only the topmost of the destroyed objects: each takes its subtree along.
    std::erase_if(objects, [](SceneObject* o) { return o->_parent && o->_parent->_destroying; });
    for (SceneObject* o : objects) DestroyNow(*o);
  }
}

// OnDisable runs only if OnEnable was raised, and OnDestroy only if the component awoke. Routines
// and invocations are stopped after the hooks, so whatever a hook starts on its own component is
// stopped too.
void Engine::EndLife(Component& c) {
  if (c._enableRaised) {
    c._enableRaised = false;
    Guard([&] { c.OnDisable(); }, [&] { return c.Describe() + " OnDisable"; });
  }
  if (c._awoken) Guard([&] { c.OnDestroy(); }, [&] { return c.Describe() + " OnDestroy"; });
  _routines.StopAll(c);
  _invokes.Cancel(c);
  c.MarkDead();
}

void Engine::DestroyNow(Component& c) {
  EndLife(c);
  SceneObject& owner = *c._object;
  auto& list = owner._components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      std::unique_ptr<Component> dying = std::move(*it);
      list.erase(it);
      break;  // freed here, after it left the list
    }
  }
}

void Engine::DestroyNow(SceneObject& object) {
  // Hooks first, for the whole subtree, then the memory at once.
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (auto& child : o->_children) stack.push_back(child.get());
  }
  for (SceneObject* o : subtree) {
    // The size is read again on each pass, so a component added by a closing hook is ended as
    // well.
    for (size_t i = 0; i < o->_components.size(); ++i) EndLife(*o->_components[i]);
    o->MarkDead();
  }
  // Holds the detached object until the function returns, so its memory goes only after the hooks
  // have run and the parent's list is consistent.
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object._parent) {
    auto& siblings = parent->_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == &object) {
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else {
    owned = object._scene->Release(object);
  }
}

void Engine::Shutdown() {
  for (Scene* scene : _scenes.LoadedScenes()) {
    for (size_t i = 0; i < scene->RootCount(); ++i) QueueDestroy(scene->Root(i));
  }
  Reap();
  _scenes.DropEmptyScenes();
}

double GameTime() { return Engine::Current().GetClock().time; }

float FrameDuration() { return Engine::Current().GetClock().deltaTime; }

Random& GlobalRandom() { return Engine::Current().GetRandom(); }

}  // namespace engine
