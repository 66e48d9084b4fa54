// Calls one hook on every live component of an object, each call a guarded
// boundary: contact dispatch and collider taps share it.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

/// Runs `call(component)` on each enabled component of `object`, in order,
/// through Guard. Components added or destroyed by a call are seen by the
/// next round of calls only; a destroyed object gets nothing.
template <class F>
void CallOnComponents(SceneObject& object, const char* hook, F&& call) {
  if (object.IsDestroying()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.Components()) targets.emplace_back(c.get());
  for (const Ref<Component>& target : targets) {
    Component* c = target.TryGet();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Guard([&] { call(*c); }, [&] { return c->Describe() + " " + hook; });
  }
}

}  // namespace engine
