// One drifting cloud of a CloudsAnimaton: its object and its speed.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/io/kind_builder.h"

namespace game {

struct Cloud {
  engine::Ref<engine::Transform> ObjTransform;  // positions are local to its parent
  float Speed = 0;                              // local units per second
};

}  // namespace game

template <>
struct engine::RecordFields<game::Cloud> {
  static void Describe(engine::FieldList<game::Cloud>& fields) {
    fields.Field("ObjTransform", &game::Cloud::ObjTransform).Field("Speed", &game::Cloud::Speed);
  }
};
