// Everything the game adds to the engine's registry of component kinds,
// its sorting layers, back to front, and the whole game as the engine runs it.
#pragma once

#include <string>
#include <vector>

#include "engine/app/application.h"

namespace game {

void RegisterGameKinds();
std::vector<std::string> SortingLayers();
/// The program's name and help, the kinds, the first scene "First", the
/// layers, the game's invariant check after every frame, the keys of
/// keyboard play and the monkey's targets.
engine::GameDescription Description();

}  // namespace game
