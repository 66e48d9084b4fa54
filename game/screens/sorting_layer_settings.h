// Puts the renderer on its object on a sorting layer chosen by name, at an
// order within it, when it starts.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class SortingLayerSettings : public engine::Component {
 public:
  std::string LayerName = "Default";
  int sortingOrder = 0;

  void Start() override;

  static void RegisterKind();
};

}  // namespace game
