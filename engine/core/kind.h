// What the engine knows of a component kind: its name, how to make one, its
// named operations (for messages and UI bindings) and its configurable fields
// (for scene files). Each kind is described once, with typed templates (see
// engine/io/kind_builder.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class SceneObject;
class BindContext;

/// The argument of a bound operation: none, an int, a float, a bool or a text.
using Argument = std::variant<std::monostate, int, float, bool, std::string>;

struct Operation {
  std::string name;
  /// The argument type the operation takes (index into Argument's types).
  size_t argumentType = 0;
  std::function<void(Component&, const Argument&)> call;
};

struct Field {
  std::string name;
  /// Reads the field's value from a scene file into the component; throws
  /// std::runtime_error with a message naming what is wrong.
  std::function<void(Component&, const nlohmann::json&, BindContext&)> read;
};

struct ComponentKind {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;  // empty: not creatable from files
  std::vector<Operation> operations;
  std::vector<Field> fields;

  const Operation* FindOperation(const std::string& op) const;
  const Field* FindField(const std::string& field) const;
};

/// All kinds the program knows, by name and by C++ type.
class KindRegistry {
 public:
  static KindRegistry& Instance();

  /// Adds a kind; a second kind of the same name or type replaces the first.
  void Add(ComponentKind kind);
  const ComponentKind* Find(const std::string& name) const;
  const ComponentKind* Find(std::type_index type) const;

 private:
  std::map<std::string, std::shared_ptr<ComponentKind>> _byName;
  std::map<std::type_index, std::shared_ptr<ComponentKind>> _byType;
};

/// Converts an argument to the type an operation takes (an int given to a
/// float operation becomes a float, and so on); throws std::invalid_argument
/// when it can't.
Argument ConvertArgument(const Argument& value, size_t argumentType);

}  // namespace engine
