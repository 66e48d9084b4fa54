/*
 * Checks what sprite renderers put on the screen by building a small scene, running a frame and
 * reading single pixels back. The view is 720 x 1280 with its centre at (360, 640); at the default
 * camera size one world unit is 100 pixels, and world y goes up while view y goes down. Blue is
 * the camera's background, so a blue pixel means that no sprite covered it. A change to a sprite
 * shows only after the next Frame(), which is why tests that alter one run another frame before
 * they probe again. The last two suites cover installing the renderer late and switching drawing
 * off.
 */
#include "render_fixture.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "support/case_name.h"

namespace {

using engine::Color;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;

class SpriteRendering : public test::RenderTest {};

TEST_F(SpriteRendering, ASpriteShowsWhereItStandsAndTheBackgroundElsewhere) {
  AddCamera();
  AddSprite(Color(1, 0, 0), {1, 2, 0});  // 100 x 100 pixels around view (460, 440)
  Frame();
  // The sprite spans x 410..510 and y 390..490, so the probes sit just inside and just outside its
  // edges; a shift of a few pixels fails the test.
  EXPECT_PIXEL(At(460, 440), kRed);
  EXPECT_PIXEL(At(411, 391), kRed);
  EXPECT_PIXEL(At(508, 488), kRed);
  EXPECT_PIXEL(At(409, 440), kBlue);
  EXPECT_PIXEL(At(460, 491), kBlue);
  EXPECT_PIXEL(At(100, 1000), kBlue);
}

// The blue background belongs to the camera, so without one neither it nor the sprite appears.
TEST_F(SpriteRendering, WithoutACameraTheViewIsBlack) {
  AddSprite(Color(1, 0, 0), {});
  Frame();
  EXPECT_PIXEL(At(360, 640), kBlack);
}

// One case of two overlapping sprites. Red is made before green in each case, so creation order
// alone would put green on top.
struct Stacking {
  const char* what;
  std::string redLayer, greenLayer;
  int redOrder, greenOrder;
  float redZ, greenZ;
  uint32_t top;
};

void PrintTo(const Stacking& c, std::ostream* out) { *out << c.what; }

class SpriteStacking : public test::RenderTest, public ::testing::WithParamInterface<Stacking> {};

TEST_P(SpriteStacking, DecidesWhichSpriteIsOnTop) {
  const Stacking& c = GetParam();
  // List order is stacking order: sprites in "Front" cover those in "Default", whatever their
  // sorting orders.
  render->SetSortingLayers({"Back", "Default", "Front"});
  AddCamera();
  auto& red = AddSprite(Color(1, 0, 0), {0, 0, c.redZ}, "Red");
  auto& green = AddSprite(Color(0, 1, 0), {0, 0, c.greenZ}, "Green");
  red.SetSortingLayerName(c.redLayer);
  red.SetSortingOrder(c.redOrder);
  green.SetSortingLayerName(c.greenLayer);
  green.SetSortingOrder(c.greenOrder);
  Frame();
  EXPECT_PIXEL(At(360, 640), c.top) << c.what;
}

// The cases step down through the sort keys: layer first, then order, then z, where -1 is nearer
// than 0, and creation order last.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteStacking,
    ::testing::Values(Stacking{"higher order on top", "Default", "Default", 1, 0, 0, 0, kRed},
                      Stacking{"higher order on top, made first", "Default", "Default", 0, 1, 0, 0, kGreen},
                      Stacking{"a later layer beats any order", "Front", "Default", -5, 10, 0, 0, kRed},
                      Stacking{"an earlier layer loses", "Back", "Default", 10, 0, 0, 0, kGreen},
                      Stacking{"the nearer z wins a tie", "Default", "Default", 0, 0, -1, 0, kRed},
                      Stacking{"the last made wins a full tie", "Default", "Default", 0, 0, 0, 0, kGreen}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST_F(SpriteRendering, AnUnknownSortingLayerDrawsLastWithOneLogLine) {
  render->SetSortingLayers({"Back", "Default"});
  AddCamera();
  auto& red = AddSprite(Color(1, 0, 0), {}, "Red");
  auto& green = AddSprite(Color(0, 1, 0), {}, "Green");
  // Cleared here so that the count below covers only what the unknown name logs.
  engine::Log::Clear();
  red.SetSortingLayerName("Nowhere");
  green.SetSortingOrder(100);
  Frame();
  Frame();
  // The two known layers have indices 0 and 1; an unknown one gets 2, past the last, and so beats
  // even green's order of 100.
  EXPECT_EQ(red.SortingLayer(), 2);
  EXPECT_PIXEL(At(360, 640), kRed);
  // Two frames were drawn, yet the name is reported once, not once per frame.
  EXPECT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("Nowhere"));
}

TEST_F(SpriteRendering, AlphaBlendsOverWhatIsBehind) {
  AddCamera();
  AddSprite(Color(0, 1, 0), {}, "Green");
  auto& red = AddSprite(Color(1, 0, 0), {}, "Red");
  red.SetColor({1, 1, 1, 0.5f});
  Frame();
  // Half of 255 is 127.5: red's share comes out as 0x80 and the green behind it keeps 0x7F.
  EXPECT_PIXEL(At(360, 640), 0xFF807F00);
  red.SetColor({1, 1, 1, 0});
  Frame();
  EXPECT_PIXEL(At(360, 640), kGreen);
}

TEST_F(SpriteRendering, TheColourTintsTheSprite) {
  AddCamera();
  auto& white = AddSprite(Color(1, 1, 1), {});
  white.SetColor({0, 0, 1});
  Frame();
  EXPECT_PIXEL(At(360, 640), kBlue);
  // The new tint replaces the old one. Were it multiplied onto the blue, the result would be
  // black.
  white.SetColor({1, 1, 0});
  Frame();
  EXPECT_PIXEL(At(360, 640), 0xFFFFFF00);
}

TEST_F(SpriteRendering, HalvingTheOrthographicSizeDoublesWhatIsShown) {
  AddCamera({}, 3.2f);
  AddSprite(Color(1, 0, 0), {});  // one unit: 200 pixels at this size
  Frame();
  // The sprite's edges lie 100 pixels from the centre, between the probes at 98 and 102.
  EXPECT_PIXEL(At(360 - 98, 640), kRed);
  EXPECT_PIXEL(At(360 + 98, 640 + 98), kRed);
  EXPECT_PIXEL(At(360 - 102, 640), kBlue);
  EXPECT_PIXEL(At(360, 640 + 102), kBlue);
}

TEST_F(SpriteRendering, ThePivotIsWhereTheObjectStands) {
  AddCamera();
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  sprite.Sprite()->pivot = {0, 0};  // bottom left at the centre of the view
  Frame();
  // With that pivot the sprite reaches right and up from (360, 640), over x 360..460 and y
  // 540..640.
  EXPECT_PIXEL(At(365, 635), kRed);
  EXPECT_PIXEL(At(455, 545), kRed);
  EXPECT_PIXEL(At(355, 635), kBlue);
  EXPECT_PIXEL(At(365, 645), kBlue);
}

TEST_F(SpriteRendering, FlippingMirrorsThePicture) {
  AddCamera();
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  auto& pixels = sprite.Sprite()->texture->pixels;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (y < 20)
        pixels[y * 100 + x] = 0xFFFFFFFF;  // a white strip along the top
      else if (x >= 50)
        pixels[y * 100 + x] = kGreen;  // the right half green
    }
  }
  Frame();
  // The sprite spans x 310..410 and y 590..690, so (330, 650) shows column 20, row 60 of the
  // texture, and y 595 falls in the white strip.
  EXPECT_PIXEL(At(330, 650), kRed);
  EXPECT_PIXEL(At(390, 650), kGreen);
  EXPECT_PIXEL(At(330, 595), 0xFFFFFFFF);
  sprite.SetFlipX(true);
  sprite.SetFlipY(true);
  Frame();
  // Flipped both ways, view (330, 630) shows column 79, row 59, which is green; the white strip is
  // now at the bottom.
  EXPECT_PIXEL(At(330, 630), kGreen);
  EXPECT_PIXEL(At(390, 630), kRed);
  EXPECT_PIXEL(At(330, 685), 0xFFFFFFFF);
}

TEST_F(SpriteRendering, RotationAndScaleFollowTheTransform) {
  AddCamera();
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  sprite.GetTransform().SetLocalEulerAngles({0, 0, 45});
  sprite.GetTransform().SetLocalScale({2, 1, 1});
  Frame();
  // The long axis now runs up and to the right, 200 pixels long, 100 wide.
  EXPECT_PIXEL(At(360 + 65, 640 - 65), kRed);
  EXPECT_PIXEL(At(360 - 65, 640 + 65), kRed);
  // This point is 92 pixels off the long axis, whose half width is 50. It also fixes the order:
  // scaling after the rotation would stretch the sprite sideways over it.
  EXPECT_PIXEL(At(360 + 65, 640 + 65), kBlue);
  // An unrotated sprite would reach 100 pixels to the right and cover this point.
  EXPECT_PIXEL(At(360 + 90, 640), kBlue);
}

TEST_F(SpriteRendering, ASpriteWithoutPicturesDrawsNothing) {
  AddCamera();
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  sprite.SetSprite(nullptr);
  Frame();
  EXPECT_PIXEL(At(360, 640), kBlue);
}

}  // namespace

namespace {

TEST(RenderInstall, TakesInWhatWasEnabledBeforeIt) {
  engine::Engine engine;
  engine::CreateObject("Camera").AddComponent<engine::Camera>().SetBackgroundColor(engine::FromArgb(test::kBlue));
  engine::CreateObject("Red").AddComponent<engine::SpriteRenderer>().SetSprite(test::PlainSprite({1, 0, 0}));
  auto backend = std::make_unique<engine::SoftwareBackend>();
  // Ownership moves to the engine below, so the pointer for reading pixels has to be taken first.
  auto* surface = backend.get();
  engine::InstallRender(engine, std::move(backend));
  engine.RunFrame(0.1f);
  EXPECT_PIXEL(surface->Pixel(360, 640), test::kRed);
  EXPECT_PIXEL(surface->Pixel(0, 0), test::kBlue);
}

class DrawingSwitch : public test::RenderTest {};

TEST_F(DrawingSwitch, FramesAreNotDrawnWhileOffButVisibilityGoesOn) {
  AddCamera();
  auto& sprite = AddSprite(engine::Color(1, 0, 0), {});
  Frame();
  render->SetDrawing(false);
  // Green on a red sprite would give black, so the red read below can only be left from the first
  // frame.
  sprite.SetColor({0, 1, 0});
  Frame();
  EXPECT_PIXEL(At(360, 640), test::kRed);
  EXPECT_TRUE(sprite.IsVisible());
  // The view ends 3.6 units to the side and 6.4 up, so this is well outside it.
  sprite.GetTransform().SetPosition({20, 20, 0});
  Frame();
  EXPECT_FALSE(sprite.IsVisible());
}

}  // namespace
