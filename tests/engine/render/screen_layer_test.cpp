/*
 * Tests the callbacks that add quads in view pixels on top of what the cameras draw. Each test
 * registers layers, runs a frame and probes pixels to see which layer or sprite shows there.
 */
#include "render_fixture.h"

namespace {

using engine::DrawList;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::ViewQuad;

class ScreenLayer : public test::RenderTest {};

TEST_F(ScreenLayer, DrawsInViewPixelsOverEveryCamera) {
  auto& camera = AddCamera();
  camera.SetDepth(5);
  AddSprite(engine::Color(1, 0, 0), {});
  // The strip covers x 350 to 370 down to y 660, the sprite 310 to 410 by 590 to 690, so red still
  // shows beside and below the strip.
  render->AddScreenLayer([](DrawList& list) { list.Add(ViewQuad(350, 0, 370, 660, {0, 1, 0})); });
  Frame();
  EXPECT_PIXEL(At(360, 640), kGreen);
  EXPECT_PIXEL(At(360, 10), kGreen);
  EXPECT_PIXEL(At(380, 640), kRed);
  EXPECT_PIXEL(At(360, 675), kRed);
  EXPECT_PIXEL(At(360, 900), kBlue);
}

TEST_F(ScreenLayer, LayersDrawInTheOrderAddedUntilRemoved) {
  AddCamera();
  render->AddScreenLayer([](DrawList& list) { list.Add(ViewQuad(0, 0, 100, 100, {1, 0, 0})); });
  int top = render->AddScreenLayer([](DrawList& list) { list.Add(ViewQuad(50, 50, 150, 150, {0, 1, 0})); });
  Frame();
  EXPECT_PIXEL(At(75, 75), kGreen);
  EXPECT_PIXEL(At(25, 25), kRed);
  render->RemoveScreenLayer(top);
  Frame();
  EXPECT_PIXEL(At(75, 75), kRed);
  EXPECT_PIXEL(At(125, 125), kBlue);
}

TEST_F(ScreenLayer, AFailingLayerIsLoggedAndTheOthersDraw) {
  AddCamera();
  // Added first, so its exception would keep the next layer from drawing if it weren't caught for
  // each layer.
  render->AddScreenLayer([](DrawList&) { throw std::runtime_error("canvas broke"); });
  render->AddScreenLayer([](DrawList& list) { list.Add(ViewQuad(0, 0, 100, 100, {1, 0, 0})); });
  Frame();
  EXPECT_PIXEL(At(50, 50), kRed);
  EXPECT_TRUE(engine::Log::Contains("canvas broke", engine::LogLevel::Error));
}

}  // namespace
