// A call that a scene file wires to a UI control: an operation of a
// component kind on a target object, with an argument. Buttons call theirs
// with the binding's own argument, sliders with their new value.
#pragma once

#include <string>

#include "engine/core/kind.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"

namespace engine {

/// In a scene file: {"target": "Game/Controller", "kind":
/// "GameButtonsController", "operation": "OnGameButtonClick", "argument": 4};
/// the argument may be left out, or be a whole number, a number, true/false
/// or a text.
struct Binding {
  Ref<SceneObject> target;
  std::string kind;
  std::string operation;
  Argument argument;
};

/// Runs the operation on the target's component of the binding's kind,
/// with `argument` converted to what the operation takes. The call is a
/// guarded boundary; a binding that can't run (no target, kind, component
/// or operation; an argument of the wrong sort) writes one log line naming
/// `owner` and does nothing.
void CallBinding(const Binding& binding, const Argument& argument, const Component& owner);

template <>
struct FieldCodec<Argument> {
  static void Read(const nlohmann::json& j, Argument& v, BindContext& ctx);
};

template <>
struct RecordFields<Binding> {
  static void Describe(FieldList<Binding>& fields);
};

}  // namespace engine
