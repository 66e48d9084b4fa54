// Where the window really is on its screen, as the display server has it:
// SDL reports a full-screen window as filling its screen whether or not a
// window manager made it so.
#pragma once

#include <SDL.h>

#include <optional>

namespace engine {

/// The window's place and size on its screen in pixels, from the X server;
/// none where the window is not an X11 one (Wayland, the browser) or the
/// server can't say.
std::optional<SDL_Rect> ShownWindowRect(SDL_Window* window);

}  // namespace engine
