// Everything the game adds to the engine's registry of component kinds,
// its sorting layers, back to front, and the whole game as the engine runs it.
#pragma once

#include <string>
#include <vector>

#include "engine/app/application.h"

namespace game {

void RegisterGameKinds();
std::vector<std::string> SortingLayers();
/// The kinds, the first scene "First", the layers and the game's invariant
/// check after every frame.
engine::GameDescription Description();

}  // namespace game
