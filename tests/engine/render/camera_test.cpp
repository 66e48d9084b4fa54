/*
 * Checks the camera's mapping between view pixels and world units, and what cameras put on the
 * screen. Tests add cameras and sprites through the render fixture, run a frame and compare single
 * pixels; pure geometry is checked without drawing. The view is 720 by 1280 pixels, and with the
 * usual orthographic size of 6.4 it shows 12.8 units of height, so a unit is 100 pixels.
 */
#include "render_fixture.h"

#include "engine/core/transform.h"

namespace {

using engine::Color;
using engine::Vector2;
using test::kBlue;
using test::kGreen;
using test::kRed;

class CameraTest : public test::RenderTest {};

struct ViewPoint {
  Vector2 view, world;
};

TEST_F(CameraTest, MapsViewPixelsToTheWorldAndBack) {
  auto& camera = AddCamera({1, 2, -10});
  // View y grows downwards and world y upwards. From the centre (1, 2), the top left pixel is 3.6
  // units left and 6.4 up: 1 - 3.6 = -2.6 and 2 + 6.4 = 8.4.
  for (const ViewPoint& p : {ViewPoint{{360, 640}, {1, 2}}, ViewPoint{{0, 0}, {-2.6f, 8.4f}},
                             ViewPoint{{720, 1280}, {4.6f, -4.4f}}, ViewPoint{{0, 1280}, {-2.6f, -4.4f}}}) {
    Vector2 world = camera.ScreenToWorld(p.view);
    EXPECT_NEAR(world.x, p.world.x, 1e-4f);
    EXPECT_NEAR(world.y, p.world.y, 1e-4f);
    Vector2 back = camera.WorldToScreen({p.world.x, p.world.y, 0});
    EXPECT_NEAR(back.x, p.view.x, 1e-3f);
    EXPECT_NEAR(back.y, p.view.y, 1e-3f);
  }
}

TEST_F(CameraTest, TheAspectWidensWhatTheViewShows) {
  auto& camera = AddCamera();
  camera.SetAspect(1);  // 12.8 units across the 720 pixels: a unit is 56.25 pixels
  AddSprite(Color(1, 0, 0), {});
  Frame();
  // Half a unit is now about 28 pixels across, so 26 is inside the sprite and 30 outside. Height
  // keeps 100 pixels a unit, so 48 down is still inside.
  EXPECT_PIXEL(At(360 + 26, 640), kRed);
  EXPECT_PIXEL(At(360 + 30, 640), kBlue);
  EXPECT_PIXEL(At(360, 640 + 48), kRed);
  camera.ResetAspect();
  Frame();
  EXPECT_PIXEL(At(360 + 30, 640), kRed);
}

TEST_F(CameraTest, BadSizesAreRefused) {
  auto& camera = AddCamera();
  camera.SetOrthographicSize(0);
  camera.SetAspect(-1);
  // The refused values leave the old ones in place; 0.5625 is 720 / 1280.
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 6.4f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
}

TEST_F(CameraTest, TheParkingPointIsOutOfView) {
  auto [low, high] = AddCamera().ViewBounds();
  EXPECT_FALSE(20 >= low.x && 20 <= high.x && 20 >= low.y && 20 <= high.y);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderEachItsLayers) {
  render->SetSortingLayers({"Default", "Stage"});
  // The front camera is created first but has the greater depth, so drawing in creation order
  // would fail the test.
  auto& front = AddCamera({}, 6.4f, "Front");
  front.SetDepth(1);
  front.SetClearFlags(engine::CameraClearFlags::Nothing);
  front.SetCullingLayers({"Stage"});
  auto& back = AddCamera({}, 6.4f, "Back");
  back.SetCullingLayers({"Default"});
  AddSprite(Color(1, 0, 0), {-1, 0, 0}, "World");
  auto& stage = AddSprite(Color(0, 1, 0), {1, 0, 0}, "Stage");
  stage.SetSortingLayerName("Stage");
  auto& onBoth = AddSprite(Color(1, 1, 0), {0, 3, 0}, "OnBoth");
  onBoth.SetSortingLayerName("Stage");
  // A negative order within the layer must not hide the sprite from the camera that draws that
  // layer.
  onBoth.SetSortingOrder(-1);
  Frame();
  // One unit is 100 pixels, so x = -1 is pixel 260, x = 1 is 460, and y = 3 is 300 pixels above
  // the centre, at 340.
  EXPECT_PIXEL(At(260, 640), kRed);
  EXPECT_PIXEL(At(460, 640), kGreen);
  EXPECT_PIXEL(At(360, 340), 0xFFFFFF00);

  front.SetClearFlags(engine::CameraClearFlags::SolidColor);
  front.SetBackgroundColor(Color(0, 0, 0, 1));
  Frame();
  EXPECT_PIXEL(At(260, 640), test::kBlack) << "the front camera's clear hides the back one";
  EXPECT_PIXEL(At(460, 640), kGreen);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOne) {
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto& low = AddCamera({}, 6.4f, "Low");
  low.SetDepth(-1);
  auto& tagged = AddCamera({}, 6.4f, "Tagged");
  // With no tagged camera, the one at depth -1 is the answer; a tag overrides that while its
  // camera is enabled.
  EXPECT_EQ(engine::Camera::Main(), &low);
  tagged.Object().SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &low);
}

}  // namespace
