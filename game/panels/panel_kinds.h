// Registers the component kinds of the game panels (the button dispatcher)
// for scene files; the program calls it once at start.
#pragma once

namespace game {

void RegisterPanelKinds();

}  // namespace game
