/*
 * Tests how little a frame redraws on a surface that keeps its picture. One test looks at the
 * areas drawn as a sprite stands still and then moves; the other covers a sprite completely and
 * watches whether its pixels are asked for. Both run several frames in a row and compare what each
 * one did.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "render_fixture.h"

namespace {

class FrameDamage : public test::RenderTest {
 protected:
  FrameDamage() { surface->SetKeepsPictures(true); }
};

TEST_F(FrameDamage, NothingIsDrawnWhileNothingChangesAndAMoveRedrawsBothPlaces) {
  AddCamera();
  auto& sprite = AddSprite({1, 0, 0}, {0, 0, 0});  // 100 x 100 pixels around the view's centre (360, 640)
  Frame();
  EXPECT_TRUE(render->Drew());
  Frame();
  EXPECT_FALSE(render->Drew()) << "nothing changed";
  sprite.GetTransform().SetPosition({2, 0, 0});  // 200 pixels to the right
  Frame();
  ASSERT_TRUE(render->Drew());
  ASSERT_EQ(surface->FrameAreas().size(), 2u) << "around the two places";
  // The sprite is 100 wide, so 102 leaves one spare pixel on each side; one box around both places
  // would be about 300 wide.
  for (const engine::PixelBox& area : surface->FrameAreas()) EXPECT_LE(area.x1 - area.x0, 102);
  EXPECT_PIXEL(At(360, 640), test::kBlue) << "left behind";
  EXPECT_PIXEL(At(560, 640), test::kRed);
  EXPECT_PIXEL(At(100, 100), test::kBlue);
}

TEST_F(FrameDamage, WhatAnOpaquePictureOverTheWholeViewHidesIsNeitherDrawnNorDecoded) {
  AddCamera();
  auto& hidden = AddSprite({1, 0, 0}, {0, 0, 0});
  int decoded = 0;
  auto sprite = std::make_shared<engine::Sprite>(*test::PlainSprite({1, 0, 0}));
  auto texture = std::make_shared<engine::Texture>(*sprite->texture);
  // With no pixels in memory the texture has to call `source` for them, so `decoded` counts how
  // often they were needed.
  texture->pixels.clear();
  texture->source = [&decoded, pixels = sprite->texture->pixels] {
    ++decoded;
    return pixels;
  };
  sprite->texture = texture;
  hidden.SetSprite(sprite);
  const auto cover = test::PlainSprite({0, 1, 0}, 8, 8)->texture;
  const int layer = render->AddScreenLayer([&](engine::DrawList& list) {
    list.Add(test::ViewQuad(0, 0, 720, 1280, {1, 1, 1}, cover));
  });
  Frame();
  EXPECT_EQ(decoded, 0);
  EXPECT_PIXEL(At(360, 640), test::kGreen);
  render->RemoveScreenLayer(layer);
  Frame();
  EXPECT_EQ(decoded, 1);
  EXPECT_PIXEL(At(360, 640), test::kRed);
}

}  // namespace
