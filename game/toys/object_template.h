// An object described inside a scene file, in the scene file's own object
// form ({"name": ..., "components": [...], "children": [...]}), that a
// component copies at run time (the ball pool's ball).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/io/kind_builder.h"

namespace engine {
class SceneObject;
}

namespace game {

class ObjectTemplate {
 public:
  ObjectTemplate() = default;
  explicit ObjectTemplate(nlohmann::json description) : _description(std::move(description)) {}

  bool IsEmpty() const { return _description.is_null(); }

  /// Builds a copy at the root of the active scene, at world `position` with
  /// no rotation; its components get their fields, then wake. Throws
  /// std::runtime_error naming what in the description is wrong. Object
  /// paths in its fields are read from the scene's roots, as in the file.
  engine::SceneObject& Instantiate(engine::Vector3 position) const;

 private:
  nlohmann::json _description;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::ObjectTemplate> {
  static void Read(const nlohmann::json& j, game::ObjectTemplate& v, engine::BindContext&);
};
