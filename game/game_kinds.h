// Everything the game adds to the engine's registry of component kinds,
// and its sorting layers, back to front.
#pragma once

#include <string>
#include <vector>

namespace game {

void RegisterGameKinds();
std::vector<std::string> SortingLayers();

}  // namespace game
