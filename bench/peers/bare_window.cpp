// The least an SDL2 program with a window does: a 9:16 window the size
// toyphone opens, cleared and presented every frame with vsync until it is
// closed. The floor the game's start, memory and idle cost are read against.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable{0, 0, 0, 0};
  const int height = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? usable.h * 85 / 100 : 800;
  SDL_Window* window = SDL_CreateWindow("bare SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        height * 9 / 16, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_RendererInfo info{};
  const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  for (bool open = true; open;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 135, 206, 235, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Without vsync (Xvfb) frames are capped at 60 a second, as toyphone caps them.
    if (!vsync) SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
