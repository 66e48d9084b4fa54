#include <gtest/gtest.h>

#include "engine/io/bytes_asset.h"
#include "engine/render/sprite_renderer.h"
#include "game/screens/image_loader.h"
#include "game_screen.h"

namespace test {
namespace {

// A 2 x 3 picture of red pixels.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x30, 0x18, 0x00, 0xa1, 0x79, 0x0b,
    0xf5, 0x4d, 0xc4, 0x9a, 0x07, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class ImageLoaderTest : public ScreensTest {
 protected:
  /// An object with a sprite renderer already showing `before` (and a UI
  /// image when asked) whose loader gets `bytes` (none: no asset).
  game::ImageLoader& Load(const std::vector<uint8_t>* bytes, bool withImage) {
    engine::SceneObject& object = engine::CreateObject("Picture");
    renderer = &object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(before);
    if (withImage) image = &object.AddComponent<engine::Image>();
    engine.HoldLifecycle();
    auto& loader = object.AddComponent<game::ImageLoader>();
    if (bytes) loader.Asset = std::make_shared<engine::BytesAsset>(engine::BytesAsset{"pictures/red.png", *bytes});
    loader.Pivot = {0.25f, 1};
    engine.ReleaseLifecycle();
    return loader;
  }

  std::shared_ptr<engine::Sprite> before = std::make_shared<engine::Sprite>();
  engine::SpriteRenderer* renderer = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(ImageLoaderTest, MakesASpriteOfTheWholePictureOnTheSpriteRendererOnly) {
  game::ImageLoader& loader = Load(&kPng, true);
  ASSERT_NE(loader.sprite, nullptr);
  EXPECT_EQ(loader.sprite->width, 2);
  EXPECT_EQ(loader.sprite->height, 3);
  EXPECT_EQ(loader.sprite->pivot, (engine::Vector2{0.25f, 1}));
  EXPECT_FLOAT_EQ(loader.sprite->pixelsPerUnit, 100);
  EXPECT_EQ(renderer->Sprite(), loader.sprite);
  EXPECT_EQ(image->Sprite(), nullptr);
  EXPECT_EQ(loader.loadedAsset, loader.Asset);
}

TEST_F(ImageLoaderTest, NoPictureLeavesTheRendererAlone) {
  const std::vector<uint8_t> broken = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  const std::vector<uint8_t> empty;
  struct Case {
    const std::vector<uint8_t>* bytes;
    size_t logLines;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{&empty, 0}, Case{&broken, 1}}) {
    engine::Log::Clear();
    game::ImageLoader& loader = Load(c.bytes, false);
    EXPECT_EQ(loader.sprite, nullptr);
    EXPECT_EQ(renderer->Sprite(), before);
    EXPECT_EQ(engine::Log::Entries().size(), c.logLines);
  }
}

}  // namespace
}  // namespace test
