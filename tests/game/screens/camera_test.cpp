/*
 * Checks two small screen components on bare engine objects, each given one frame to act: one
 * sizes the camera, the other passes its layer settings to the sprite renderer beside it.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/screens/base_view.h"
#include "game/screens/sorting_layer_settings.h"
#include "game_screen.h"

namespace test {
namespace {

using CameraTest = ScreensTest;

TEST_F(CameraTest, TheViewIsAlways800UnitsAcrossAt9To16) {
  engine::SceneObject& object = engine::CreateObject("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  object.AddComponent<game::BaseView>();
  engine.RunFrame(0.1f);
  // Orthographic size is half the height, so the width is 2 x 711.11 x 0.5625 = 800.
  EXPECT_NEAR(camera.OrthographicSize(), 1280 / 1.8f, 1e-3);
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
  auto [low, high] = camera.ViewBounds();
  EXPECT_NEAR(high.x - low.x, 800, 1e-2);
}

TEST_F(CameraTest, ARendererGoesOnItsSortingLayer) {
  engine::FindRenderSystem()->SetSortingLayers({"Default", "Back", "Front"});
  engine::SceneObject& object = engine::CreateObject("Star");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  auto& settings = object.AddComponent<game::SortingLayerSettings>();
  // Filled after AddComponent, so the values have to be applied during the frame below.
  settings.LayerName = "Front";
  settings.sortingOrder = 7;
  engine.RunFrame(0.1f);
  EXPECT_EQ(renderer.SortingLayerName(), "Front");
  EXPECT_EQ(renderer.SortingOrder(), 7);
}

}  // namespace
}  // namespace test
