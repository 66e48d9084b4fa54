#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/rect_mask.h"
#include "ui_scene.h"

namespace {

using engine::ClipRect;
using engine::Vector2;

void ExpectClip(const std::optional<ClipRect>& got, const std::optional<ClipRect>& want) {
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_NEAR(got->min.x, want->min.x, 1e-3f);
  EXPECT_NEAR(got->min.y, want->min.y, 1e-3f);
  EXPECT_NEAR(got->max.x, want->max.x, 1e-3f);
  EXPECT_NEAR(got->max.y, want->max.y, 1e-3f);
}

constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

class RectMaskTest : public test::UiScene {
 protected:
  // A display over view x 260..460, y 540..740 (centred on the canvas, so
  // that its children are placed as on the canvas) holding a strip over
  // x 160..460, y 600..680, which reaches out of it on the left; an arrow
  // across the display's left edge, not under it.
  RectMaskTest() {
    auto backend = std::make_unique<engine::SoftwareBackend>();
    backend->SetSampling(engine::Sampling::Nearest);
    surface = backend.get();
    engine::InstallRender(engine, std::move(backend)).AddScreenLayer([this](engine::DrawList& list) {
      router.CollectScreenQuads(list);
    });
    display = &Panel("Display", {{260, 540}, {200, 200}});
    mask = &display->AddComponent<engine::RectMask>();
    strip = &ImageOn("Strip", {{160, 600}, {300, 80}}, display);
    strip->SetColor({1, 0, 0});
    ImageOn("Arrow", {{230, 700}, {60, 60}}).SetColor({0, 1, 0});
  }

  uint32_t At(int x, int y) const { return surface->Pixel(x, y); }

  engine::SoftwareBackend* surface;
  engine::SceneObject* display;
  engine::RectMask* mask;
  engine::Image* strip;
};

TEST_F(RectMaskTest, ImagesUnderTheMaskAreCutAtItsEdge) {
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(At(259, 640), kBlack) << "the strip beyond the display's left edge";
  EXPECT_EQ(At(260, 640), kRed);
  EXPECT_EQ(At(459, 640), kRed);
  EXPECT_EQ(At(260, 599), kBlack) << "above the strip, inside the display";
  EXPECT_EQ(At(240, 730), kGreen) << "the arrow is not under the mask: whole";
  EXPECT_EQ(At(280, 730), kGreen);

  // The strip slides right; the mask stays, and cuts it on the other side.
  strip->Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, 0});
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(At(459, 640), kRed);
  EXPECT_EQ(At(460, 640), kBlack) << "the strip beyond the display's right edge";

  mask->SetEnabled(false);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(At(500, 640), kRed) << "an off mask cuts nothing";
}

TEST_F(RectMaskTest, MasksNestAndShrinkWithAButtonPressedAboveThem) {
  // Under the strip (centred at 310, 640) children sit 50 further left
  // than their rectangles say: the inner mask covers x 300..400, y 620..660
  // and the piece under it the whole strip's height and more.
  engine::SceneObject& inner = Panel("Inner", {{350, 620}, {100, 40}}, &strip->Object());
  inner.AddComponent<engine::RectMask>();
  ImageOn("Piece", {{0, 600}, {720, 80}}, &inner);
  auto expectClips = [&](std::vector<std::optional<ClipRect>> want) {
    engine::DrawList list;
    router.CollectScreenQuads(list);
    ASSERT_EQ(list.quads.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ExpectClip(list.quads[i].clip, want[i]);
  };
  const ClipRect whole{{260, 540}, {460, 740}};
  expectClips({whole, ClipRect{{300, 620}, {400, 660}}, std::nullopt});  // strip, piece, arrow

  // A press on the strip's button shrinks the strip and the mask under it
  // about the strip's centre; the display's mask above it stays.
  strip->Object().AddComponent<engine::Button>();
  Press({280, 610});  // where the piece is cut away, so the strip takes it
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
  expectClips({whole, ClipRect{{301, 622}, {391, 658}}, std::nullopt});
}

TEST_F(RectMaskTest, WhatTheMaskCutsAwayTakesNoPresses) {
  ButtonOn("Key", {{160, 600}, {300, 80}}, display);
  EXPECT_EQ(router.Raycast({300, 640}).image->Object().Name(), "Key");
  EXPECT_EQ(router.Raycast({250, 580}).image, nullptr) << "above the display, where the key is cut away";
}

}  // namespace
