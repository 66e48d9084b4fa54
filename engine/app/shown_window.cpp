/*
 * Asks the X server, through the handles SDL gives out, where a window is and how big it is. Each
 * step that fails ends in no answer, so callers need a fallback.
 */
#include "engine/app/shown_window.h"

#if !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

std::optional<SDL_Rect> ShownWindowRect(SDL_Window* window) {
#if defined(__EMSCRIPTEN__) || !defined(SDL_VIDEO_DRIVER_X11)
  (void)window;
  return std::nullopt;
#else
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of `info`, so it must be set before the call below.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  const ::Window shown = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, shown, &attributes)) return std::nullopt;
  int x = 0, y = 0;
  ::Window child = 0;
  // The x and y in the attributes are relative to the parent, which may be a window manager's
  // frame; translating the window's corner 0, 0 to the root gives its place on the screen.
  if (!XTranslateCoordinates(display, shown, attributes.root, 0, 0, &x, &y, &child)) return std::nullopt;
  return SDL_Rect{x, y, attributes.width, attributes.height};
#endif
}

}  // namespace engine
