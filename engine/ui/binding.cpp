/*
 * Runs the operations that scene data wires to UI controls, and reads those bindings from JSON.
 * CallBinding resolves target, kind and component in turn, logging and stopping at the first that
 * is missing.
 */
#include "engine/ui/binding.h"

#include "engine/core/engine.h"

namespace engine {

void CallBinding(const Binding& binding, const Argument& argument, const Component& owner) {
  // A lambda, so the text is only built when something has to be logged.
  auto where = [&] { return owner.Describe() + " calling " + binding.kind + "." + binding.operation; };
  SceneObject* target = binding.target.TryGet();
  if (!target) {
    Log::Error(where() + ": its target object is missing");
    return;
  }
  const ComponentKind* kind = KindRegistry::Instance().Find(binding.kind);
  Component* component = nullptr;
  for (const auto& c : target->Components()) {
    // The first component of the kind wins. An unknown kind matches nothing and ends in the error
    // below.
    if (!component && kind && c->Kind() == kind) component = c.get();
  }
  if (!component) {
    Log::Error(where() + ": '" + target->Path() + "' has no " + binding.kind);
    return;
  }
  Guard(
      [&] {
        if (!component->Call(binding.operation, argument))
          Log::Error(where() + ": " + binding.kind + " has no such operation");
      },
      where);
}

void FieldCodec<Argument>::Read(const nlohmann::json& j, Argument& v, BindContext&) {
  if (j.is_null()) {
    v = std::monostate{};
  } else if (j.is_boolean()) {
    v = j.get<bool>();
  } else if (j.is_number_integer()) {
    v = j.get<int>();
  } else if (j.is_number()) {
    v = j.get<float>();
  } else if (j.is_string()) {
    v = j.get<std::string>();
  } else {
    detail::Expected("nothing, a number, true/false or a text", j);
  }
}

void RecordFields<Binding>::Describe(FieldList<Binding>& fields) {
  // These names are the keys in the scene file, so renaming one breaks existing scenes.
  fields.Field("target", &Binding::target)
      .Field("kind", &Binding::kind)
      .Field("operation", &Binding::operation)
      .Field("argument", &Binding::argument);
}

}  // namespace engine
