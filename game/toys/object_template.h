// An object described in the scene file that a component copies at run
// time (the ball pool's ball). The description is an object of the form
//   {"name": "Ball", "tag": "Untagged", "active": true, "scale": [1, 1, 1],
//    "components": [{"kind": "Ball", "fields": {"Time": 0.1}}, ...],
//    "children": [ <descriptions> ]}
// in which every key but "name" may be left out, and object paths in fields
// are relative to the copy ("" is the copy itself).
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
  /// std::runtime_error naming what in the description is wrong.
  engine::SceneObject& Instantiate(engine::Vector3 position) const;

 private:
  nlohmann::json _description;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::ObjectTemplate> {
  static void Read(const nlohmann::json& j, game::ObjectTemplate& v, engine::BindContext&);
};
