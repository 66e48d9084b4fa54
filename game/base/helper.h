// An empty component: the hidden host objects put one on themselves only to
// have something to run their timed routines on.
#pragma once

#include "engine/core/component.h"

namespace game {

class Helper : public engine::Component {};

}  // namespace game
