#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/sdl_backend.h"
#include "render_fixture.h"

namespace {

using engine::FitMode;
using engine::SdlBackend;
using engine::Vector2;

/// A window on SDL's dummy display, whose frames land in the window surface.
std::unique_ptr<SdlBackend> OpenDummy(FitMode fit) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return SdlBackend::Open({.title = "test", .width = 400, .height = 400, .fit = fit});
}

uint32_t WindowPixel(SdlBackend& backend, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(backend.Window());
  uint32_t raw = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  Uint8 r, g, b;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

std::shared_ptr<engine::Texture> Green() { return test::PlainSprite({0, 1, 0}, 4, 4)->texture; }

void DrawFrame(SdlBackend& backend, const std::shared_ptr<engine::Texture>& texture) {
  engine::DrawList list;
  list.Add(test::ViewQuad(0, 0, 360, 640, {}, texture));  // the top-left quarter of the view
  backend.BeginFrame();
  backend.Clear({1, 0, 0});
  backend.Draw(list);
  backend.EndFrame();
}

TEST(SdlBackend, LetterboxesTheViewAndDrawsTexturedQuads) {
  auto backend = OpenDummy(FitMode::Letterbox);
  ASSERT_NE(backend, nullptr);
  DrawFrame(*backend, Green());
  // The view is 225 x 400 pixels, 87.5 from each side; the bars take the backdrop's colour.
  EXPECT_PIXEL(WindowPixel(*backend, 20, 200), test::kRed);
  EXPECT_PIXEL(WindowPixel(*backend, 380, 200), test::kRed);
  EXPECT_PIXEL(WindowPixel(*backend, 150, 100), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 250, 300), test::kRed);
  Vector2 corner = backend->WindowToView({87.5f, 0});
  EXPECT_NEAR(corner.x, 0, 0.01f);
  EXPECT_NEAR(corner.y, 0, 0.01f);
}

TEST(SdlBackend, OnlyTheFirstClearOfAFrameFillsTheBars) {
  auto backend = OpenDummy(FitMode::Letterbox);
  ASSERT_NE(backend, nullptr);
  backend->BeginFrame();
  backend->Clear({0, 0, 1});  // the backmost camera: the scene's backdrop
  backend->Clear({1, 0, 0});  // a camera in front of it
  backend->EndFrame();
  EXPECT_PIXEL(WindowPixel(*backend, 20, 200), test::kBlue);
  EXPECT_PIXEL(WindowPixel(*backend, 200, 200), test::kRed);
}

TEST(SdlBackend, StretchesTheViewOverTheWindow) {
  auto backend = OpenDummy(FitMode::Stretch);
  ASSERT_NE(backend, nullptr);
  DrawFrame(*backend, Green());
  EXPECT_PIXEL(WindowPixel(*backend, 20, 20), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 380, 380), test::kRed);
  Vector2 middle = backend->WindowToView({200, 200});
  EXPECT_NEAR(middle.x, 360, 0.01f);
  EXPECT_NEAR(middle.y, 640, 0.01f);
}

TEST(SdlBackend, BatchesByClip) {
  auto backend = OpenDummy(FitMode::Stretch);  // a view pixel is 400/720 by 400/1280 window pixels
  ASSERT_NE(backend, nullptr);
  auto white = test::PlainSprite({1, 1, 1}, 4, 4)->texture;
  engine::DrawList list;
  // Two quads of one texture over the whole view, each cut to its own
  // half: drawn in one batch, one clip would serve both.
  engine::DrawQuad left = test::ViewQuad(0, 0, 720, 1280, {0, 1, 0}, white);
  left.clip = engine::ClipRect{{0, 0}, {360, 1280}};
  engine::DrawQuad right = test::ViewQuad(0, 0, 720, 1280, {0, 0, 1}, white);
  right.clip = engine::ClipRect{{360, 0}, {720, 640}};
  list.Add(left);
  list.Add(right);
  list.Add(test::ViewQuad(400, 640, 720, 1280, {1, 0, 0}, white));  // after them, no clip
  backend->BeginFrame();
  backend->Draw(list);
  backend->EndFrame();
  EXPECT_PIXEL(WindowPixel(*backend, 100, 100), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 100, 300), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 300, 100), test::kBlue);
  EXPECT_PIXEL(WindowPixel(*backend, 210, 300), test::kBlack) << "cut from both halves";
  EXPECT_PIXEL(WindowPixel(*backend, 300, 300), test::kRed);
}

TEST(SdlBackend, PicturesShareAnAtlasPageWithoutBleedingIntoEachOther) {
  auto backend = OpenDummy(FitMode::Stretch);
  ASSERT_NE(backend, nullptr);
  // Green and blue side by side on one page, then red: three pictures, one draw call.
  auto green = Green(), blue = test::PlainSprite({0, 0, 1}, 4, 4)->texture;
  auto red = test::PlainSprite({1, 0, 0}, 4, 4)->texture;
  engine::DrawList list;
  list.Add(test::ViewQuad(0, 0, 360, 1280, {}, green));
  list.Add(test::ViewQuad(360, 0, 720, 640, {}, blue));
  list.Add(test::ViewQuad(360, 640, 720, 1280, {}, red));
  backend->BeginFrame();
  backend->Draw(list);
  backend->EndFrame();
  EXPECT_EQ(backend->FrameDrawCalls(), 1);
  // Each quad's edge pixels are its own picture's, not its neighbour's on the page.
  for (int x : {0, 199}) EXPECT_PIXEL(WindowPixel(*backend, x, 100), test::kGreen) << x;
  for (int x : {200, 399}) EXPECT_PIXEL(WindowPixel(*backend, x, 100), test::kBlue) << x;
  for (int y : {199, 399}) EXPECT_PIXEL(WindowPixel(*backend, 300, y), y < 200 ? test::kBlue : test::kRed) << y;

  // A picture too big to pack gets a texture of its own and still shows.
  const int side = backend->PageSize();
  auto big = test::PlainSprite({0, 1, 0}, side, 8)->texture;
  engine::DrawList wide;
  wide.Add(test::ViewQuad(0, 0, 720, 1280, {}, big));
  backend->BeginFrame();
  backend->Draw(wide);
  backend->EndFrame();
  EXPECT_PIXEL(WindowPixel(*backend, 200, 200), test::kGreen);
}

TEST(SdlBackend, TexturesOutliveTheirWindowAndUploadAgainToTheNext) {
  auto texture = Green();
  auto first = OpenDummy(FitMode::Stretch);
  ASSERT_NE(first, nullptr);
  DrawFrame(*first, texture);
  first.reset();
  auto second = OpenDummy(FitMode::Stretch);
  ASSERT_NE(second, nullptr);
  DrawFrame(*second, texture);
  EXPECT_PIXEL(WindowPixel(*second, 20, 20), test::kGreen);
  second.reset();
  texture.reset();
}

}  // namespace
