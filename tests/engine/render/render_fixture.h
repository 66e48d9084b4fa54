// A headless engine drawing into the software surface, with helpers to
// place cameras and plain-colour sprites and to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"

namespace test {

/// A sprite of one colour, `width` x `height` pixels, pivot in the middle.
std::shared_ptr<engine::Sprite> PlainSprite(engine::Color color, int width = 100, int height = 100);

/// A quad over view pixels [x0, x1) x [y0, y1) showing the whole texture,
/// or of plain `color` without one.
engine::DrawQuad ViewQuad(float x0, float y0, float x1, float y1, engine::Color color = {},
                          std::shared_ptr<engine::Texture> texture = nullptr);

/// Whether two pixels agree within `tolerance` on every channel.
bool Near(uint32_t a, uint32_t b, int tolerance = 3);

constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlack = 0xFF000000;

class RenderTest : public ::testing::Test {
 protected:
  RenderTest();

  /// A camera at `position` with the given orthographic size, clearing to blue.
  engine::Camera& AddCamera(engine::Vector3 position = {}, float size = 6.4f, std::string name = "Camera");
  engine::SpriteRenderer& AddSprite(engine::Color color, engine::Vector3 position, std::string name = "Sprite");
  void Frame() { engine.RunFrame(1.0f / 60); }
  uint32_t At(int x, int y) const { return surface->Pixel(x, y); }

  std::vector<std::string> journal;  // for spies: outlives the engine, whose shutdown still writes to it
  engine::Engine engine;
  engine::SoftwareBackend* surface = nullptr;
  engine::RenderSystem* render = nullptr;
};

}  // namespace test

/// Compares pixels within a small tolerance, printing them as 0xAARRGGBB.
#define EXPECT_PIXEL(actual, expected) \
  EXPECT_TRUE(test::Near((actual), (expected))) << std::hex << "got 0x" << (actual) << ", want 0x" << (expected)
