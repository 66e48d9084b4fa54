/*
 * Draws frames into windows on SDL's dummy display and reads the window surface back to check
 * them. The tests cover how the 720 x 1280 view is fitted to a 400 x 400 window, how clips,
 * batches and shared atlas pages keep pictures apart, and when textures are uploaded, dropped and
 * decoded again. The parameterised tests run once with the renderer and once with the software
 * surface. A frame goes from BeginFrame or BeginPartialFrame through clears and draws to EndFrame,
 * and is read only after that.
 */
#include "engine/render/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/damage.h"
#include "render_fixture.h"

namespace {

using engine::FitMode;
using engine::SdlBackend;
using engine::Vector2;

/// A window on SDL's dummy display, whose frames land in the window surface.
std::unique_ptr<SdlBackend> OpenDummy(FitMode fit, engine::WindowDrawing drawing = engine::WindowDrawing::Renderer) {
  // SDL reads this variable when its video part starts, so it has to be set before Open; the last
  // argument replaces a value already there.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return SdlBackend::Open({.title = "test", .width = 400, .height = 400, .fit = fit, .drawing = drawing});
}

uint32_t WindowPixel(SdlBackend& backend, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(backend.Window());
  // The pitch is in bytes and may exceed the row's width, so it is divided by 4 to step in 32-bit
  // pixels.
  uint32_t raw = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  Uint8 r, g, b;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  // Full alpha is put in by hand because the window's format may have none, and the expected
  // colours are opaque.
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
  // The scale is 400 / 1280 = 0.3125, so this is view pixel ((150 - 87.5) / 0.3125, 100 / 0.3125)
  // = (200, 320), inside the green quarter; the next one is (520, 960), outside it.
  EXPECT_PIXEL(WindowPixel(*backend, 150, 100), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 250, 300), test::kRed);
  Vector2 corner = backend->WindowToView({87.5f, 0});
  EXPECT_NEAR(corner.x, 0, 0.01f);
  EXPECT_NEAR(corner.y, 0, 0.01f);
}

TEST(SdlBackend, StretchesTheViewOverTheWindow) {
  auto backend = OpenDummy(FitMode::Stretch);
  ASSERT_NE(backend, nullptr);
  DrawFrame(*backend, Green());
  EXPECT_PIXEL(WindowPixel(*backend, 20, 20), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 380, 380), test::kRed);
  // Each axis has its own scale: 200 * 720 / 400 = 360 and 200 * 1280 / 400 = 640.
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
  // Covers window pixels from about (222, 200) on, wholly below the second clip, so it would
  // vanish if that clip were still in force.
  list.Add(test::ViewQuad(400, 640, 720, 1280, {1, 0, 0}, white));  // after them, no clip
  backend->BeginFrame();
  backend->Draw(list);
  backend->EndFrame();
  EXPECT_PIXEL(WindowPixel(*backend, 100, 100), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 100, 300), test::kGreen);
  EXPECT_PIXEL(WindowPixel(*backend, 300, 100), test::kBlue);
  // View pixel (378, 960): right of the first clip, below the second and left of the red quad at
  // 400.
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
  // One call means the three pictures lie on the same page, which is what gives the edge checks
  // below their point.
  EXPECT_EQ(backend->FrameDrawCalls(), 1);
  // Each quad's edge pixels are its own picture's, not its neighbour's on the page.
  for (int x : {0, 199}) EXPECT_PIXEL(WindowPixel(*backend, x, 100), test::kGreen) << x;
  // The quads meet at view x 360, which is window x 200, so 199 and 200 are the last green and
  // first blue columns.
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
  // The texture is still held here, so whatever it kept from the first window must not be used for
  // the second.
  first.reset();
  auto second = OpenDummy(FitMode::Stretch);
  ASSERT_NE(second, nullptr);
  DrawFrame(*second, texture);
  EXPECT_PIXEL(WindowPixel(*second, 20, 20), test::kGreen);
  second.reset();
  // Let go after the last window, so the texture is destroyed with no renderer left.
  texture.reset();
}

/// A frame of one pass: a clear to red, then the quads.
std::vector<engine::FramePass> Frame(std::vector<engine::DrawQuad> quads) {
  std::vector<engine::FramePass> frame(1);
  frame[0].clear = engine::Color{1, 0, 0};
  for (engine::DrawQuad& quad : quads) frame[0].list.Add(std::move(quad));
  return frame;
}

void Show(SdlBackend& backend, const std::vector<engine::FramePass>& frame,
          const std::optional<std::vector<engine::ClipRect>>& damage) {
  // Tells a missing list from an empty one: nullopt draws the whole frame, while an empty list
  // still starts a partial one.
  if (damage) {
    backend.BeginPartialFrame(*damage);
  } else {
    backend.BeginFrame();
  }
  for (const engine::FramePass& pass : frame) {
    if (pass.clear) backend.Clear(*pass.clear);
    backend.Draw(pass.list);
  }
  backend.EndFrame();
}

class EitherDrawing : public ::testing::TestWithParam<engine::WindowDrawing> {};

TEST_P(EitherDrawing, OnlyTheFirstClearOfAFrameFillsTheBars) {
  auto backend = OpenDummy(FitMode::Letterbox, GetParam());
  ASSERT_NE(backend, nullptr);
  backend->BeginFrame();
  backend->Clear({0, 0, 1});  // the backmost camera: the scene's backdrop
  backend->Clear({1, 0, 0});  // a camera in front of it
  backend->EndFrame();
  EXPECT_PIXEL(WindowPixel(*backend, 20, 200), test::kBlue);
  EXPECT_PIXEL(WindowPixel(*backend, 200, 200), test::kRed);
}

TEST_P(EitherDrawing, AFrameDrawnInItsDamageLooksAsOneDrawnWhole) {
  auto green = Green(), blue = test::PlainSprite({0, 0, 1}, 4, 4)->texture;
  // A green quad moves right and a blue one fades in, over a still one.
  const auto before =
      Frame({test::ViewQuad(0, 0, 720, 200, {1, 1, 1}, blue), test::ViewQuad(100, 400, 300, 600, {}, green)});
  const auto after =
      Frame({test::ViewQuad(0, 0, 720, 200, {1, 1, 1}, blue), test::ViewQuad(160, 400, 360, 600, {}, green),
             test::ViewQuad(400, 900, 600, 1100, {1, 1, 1, 0.5f}, blue)});
  const auto damage = engine::Damage(before, after);
  // Without a damage list, or with an empty one, the partial path would not be put to the test.
  ASSERT_TRUE(damage && !damage->empty());

  auto partly = OpenDummy(FitMode::Letterbox, GetParam());
  auto whole = OpenDummy(FitMode::Letterbox, GetParam());
  ASSERT_NE(partly, nullptr);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(partly->DrawsOnSurface(), GetParam() == engine::WindowDrawing::Surface);
  // Only `partly` is shown the earlier frame; what it doesn't redraw has to survive from there,
  // while `whole` starts with the later one.
  Show(*partly, before, std::nullopt);
  ASSERT_TRUE(partly->KeepsPicture());
  Show(*partly, after, damage);
  Show(*whole, after, std::nullopt);
  // Every third pixel each way gives 134 x 134 probes, compared exactly rather than with a
  // tolerance.
  for (int y = 0; y < 400; y += 3) {
    for (int x = 0; x < 400; x += 3) ASSERT_EQ(WindowPixel(*partly, x, y), WindowPixel(*whole, x, y)) << x << ", " << y;
  }
}

TEST_P(EitherDrawing, APictureWithASourceLeavesMemoryAndComesBackWhenDrawnAgain) {
  auto backend = OpenDummy(FitMode::Stretch, GetParam());
  ASSERT_NE(backend, nullptr);
  auto texture = std::make_shared<engine::Texture>(*Green());
  int decoded = 0;
  texture->pixels.clear();
  // The lambda holds its own copy of the pixels, so it can supply them however often the texture's
  // are dropped.
  texture->source = [&decoded, pixels = Green()->pixels] {
    ++decoded;
    return pixels;
  };
  DrawFrame(*backend, texture);
  EXPECT_EQ(decoded, 1) << "decoded when first drawn";
  EXPECT_PIXEL(WindowPixel(*backend, 20, 20), test::kGreen);
  if (GetParam() == engine::WindowDrawing::Renderer) {
    EXPECT_TRUE(texture->pixels.empty()) << "on the GPU alone";
  }
  // Frames without it: a software window lets its pixels go.
  for (uint64_t i = 0; i <= SdlBackend::kUnusedFrames; ++i) DrawFrame(*backend, nullptr);
  if (GetParam() == engine::WindowDrawing::Surface) {
    EXPECT_TRUE(texture->pixels.empty());
  }
  DrawFrame(*backend, texture);
  EXPECT_PIXEL(WindowPixel(*backend, 20, 20), test::kGreen);
  // The software window had dropped its pixels and decodes a second time; the renderer still has
  // its uploaded copy and needs no decoding.
  EXPECT_EQ(decoded, GetParam() == engine::WindowDrawing::Surface ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(SdlBackend, EitherDrawing,
                         ::testing::Values(engine::WindowDrawing::Renderer, engine::WindowDrawing::Surface),
                         [](const auto& info) {
                           return info.param == engine::WindowDrawing::Renderer ? "Renderer" : "Surface";
                         });

}  // namespace
