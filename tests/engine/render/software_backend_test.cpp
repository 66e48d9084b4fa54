#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/render/picture_loader.h"
#include "engine/render/software_backend.h"
#include "render_fixture.h"

namespace {

using engine::DrawList;
using engine::DrawQuad;
using engine::SoftwareBackend;
using test::ViewQuad;
using engine::Vector2;

/// Two texels side by side: red, then green.
std::shared_ptr<engine::Texture> RedGreen() {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 2;
  texture->height = 1;
  texture->pixels = {test::kRed, test::kGreen};
  return texture;
}

void DrawOne(SoftwareBackend& surface, DrawQuad quad) {
  DrawList list;
  list.Add(std::move(quad));
  surface.BeginFrame();
  surface.Draw(list);
}

TEST(SoftwareBackend, NearestSamplingKeepsTexelsWhileBilinearBlendsThem) {
  SoftwareBackend surface;
  surface.SetSampling(engine::Sampling::Nearest);
  DrawOne(surface, ViewQuad(0, 0, 200, 10, {}, RedGreen()));
  EXPECT_PIXEL(surface.Pixel(99, 5), test::kRed);
  EXPECT_PIXEL(surface.Pixel(100, 5), test::kGreen);
  surface.SetSampling(engine::Sampling::Bilinear);
  DrawOne(surface, ViewQuad(0, 0, 200, 10, {}, RedGreen()));
  EXPECT_PIXEL(surface.Pixel(10, 5), test::kRed);
  EXPECT_PIXEL(surface.Pixel(100, 5), 0xFF808000);
  EXPECT_PIXEL(surface.Pixel(190, 5), test::kGreen);
}

TEST(SoftwareBackend, FillsQuadsThatAreNoParallelogram) {
  SoftwareBackend surface;
  DrawQuad kite = ViewQuad(0, 0, 0, 0, {1, 0, 0});
  kite.corners = {Vector2{100, 300}, {300, 300}, {200, 100}, {150, 200}};
  DrawOne(surface, kite);
  EXPECT_PIXEL(surface.Pixel(200, 250), test::kRed);
  EXPECT_PIXEL(surface.Pixel(190, 150), test::kRed);
  EXPECT_PIXEL(surface.Pixel(140, 150), test::kBlack);
  EXPECT_PIXEL(surface.Pixel(200, 310), test::kBlack);
}

TEST(SoftwareBackend, ClipsQuadsToTheSurface) {
  SoftwareBackend surface;
  surface.SetSampling(engine::Sampling::Nearest);
  DrawOne(surface, ViewQuad(-1000, -1000, 5000, 5000, {}, RedGreen()));  // the view lies in the red texel
  EXPECT_PIXEL(surface.Pixel(0, 0), test::kRed);
  EXPECT_PIXEL(surface.Pixel(719, 1279), test::kRed);
}

TEST(SoftwareBackend, CutsQuadsToTheirClip) {
  SoftwareBackend surface;
  DrawQuad quad = ViewQuad(0, 0, 200, 20, {1, 0, 0});
  quad.clip = engine::ClipRect{{50.2f, 5}, {120, 15}};  // whole pixels 50 .. 119 by 5 .. 14
  DrawOne(surface, quad);
  const struct {
    int x, y;
    uint32_t want;
  } probes[] = {{50, 10, test::kRed},   {49, 10, test::kBlack}, {119, 10, test::kRed}, {120, 10, test::kBlack},
                {80, 5, test::kRed},    {80, 4, test::kBlack},  {80, 14, test::kRed},  {80, 15, test::kBlack}};
  for (auto [x, y, want] : probes) EXPECT_PIXEL(surface.Pixel(x, y), want) << "at " << x << ", " << y;

  quad.clip = engine::ClipRect{{NAN, 0}, {200, 20}};
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(80, 10), test::kBlack) << "a clip that isn't finite holds nothing";
  quad.clip = engine::ClipRect{{-1e9f, -1e9f}, {1e9f, 1e9f}};
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(0, 0), test::kRed);
  EXPECT_PIXEL(surface.Pixel(199, 19), test::kRed);
}

TEST(SoftwareBackend, SavesTheSurfaceAsAPng) {
  SoftwareBackend surface;
  DrawOne(surface, ViewQuad(10, 20, 30, 40, {0, 1, 0}));
  auto file = std::filesystem::temp_directory_path() / ("toyphone-shot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(surface.SavePng(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(file);
  auto shot = engine::DecodeImage(bytes);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width, 720);
  EXPECT_EQ(shot->height, 1280);
  EXPECT_EQ(shot->texture->pixels, surface.Pixels());
}

TEST(SoftwareBackend, AnUnwritablePathIsLoggedNotFatal) {
  SoftwareBackend surface;
  engine::Log::Clear();
  EXPECT_FALSE(surface.SavePng("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(engine::Log::Contains("shot.png", engine::LogLevel::Error));
}

}  // namespace
