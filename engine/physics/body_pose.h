// Where a body stands in the world as its transform says: the position and
// the rotation about z, in world units and degrees.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct BodyPose {
  Vector2 position;
  float degrees = 0;
  bool operator==(const BodyPose&) const = default;
};

}  // namespace engine
