// Registers the component kinds of the screens (levels, scene switcher,
// carousel, image loader, menu, camera, sorting layer) and of the toys
// (ball pool, decorations), so scene files and messages can reach them.
#pragma once

namespace game {

void RegisterScreenAndToyKinds();

}  // namespace game
