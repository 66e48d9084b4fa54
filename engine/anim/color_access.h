// How an animator reaches the colour of something on an object (a sprite
// renderer, a UI image) without knowing its class: the modules that own
// coloured components are registered with the AnimatorSystem.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

struct ColorAccess {
  Ref<Component> component;
  Color (*get)(Component&) = nullptr;
  void (*set)(Component&, Color) = nullptr;
};

/// Finds something coloured on an object, or nothing.
using ColorFinder = std::optional<ColorAccess> (*)(SceneObject&);

/// The finder for the first component of kind T, which has Color() and
/// SetColor(Color).
template <class T>
ColorFinder ColorFinderFor() {
  return [](SceneObject& object) -> std::optional<ColorAccess> {
    T* found = object.GetComponent<T>();
    if (!found) return std::nullopt;
    return ColorAccess{Ref<Component>(found), [](Component& c) { return static_cast<T&>(c).Color(); },
                       [](Component& c, Color v) { static_cast<T&>(c).SetColor(v); }};
  };
}

}  // namespace engine
