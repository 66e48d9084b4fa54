/*
 * Checks that, after one call of LimitWindowSize, sizes asked of SDL later are kept within its
 * limits.
 */
#include "engine/app/window_run.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

TEST(WindowRun, TheWindowKeepsASizeTheDriverCanDraw) {
  // SDL picks its video driver in SDL_Init, so this has to come first; no display is needed then.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("toyphone", 0, 0, 720, 1280, SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  engine::LimitWindowSize(window);
  // Too large shrinks to 8192, too small grows to 180 x 320, and a size between stays.
  const struct {
    int asked[2];
    int got[2];
  } cases[] = {{{32767, 32767}, {8192, 8192}}, {{40, 40}, {180, 320}}, {{1080, 1920}, {1080, 1920}}};
  for (const auto& c : cases) {
    SDL_SetWindowSize(window, c.asked[0], c.asked[1]);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, c.got[0]) << c.asked[0] << " x " << c.asked[1];
    EXPECT_EQ(h, c.got[1]) << c.asked[0] << " x " << c.asked[1];
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
