// An extension point: a component with one action that something may one
// day ask it to do. Nothing calls it yet.
#pragma once

#include "engine/core/component.h"

namespace game {

class ActionScript : public engine::Component {
 public:
  virtual void Action() = 0;
};

}  // namespace game
