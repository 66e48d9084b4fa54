/*
 * Checks the component that turns a PNG asset into a sprite. Load builds an object, hands the
 * loader its bytes and releases the lifecycle, after which the tests read the results at once,
 * with no frame run.
 */
#include <gtest/gtest.h>

#include "engine/io/bytes_asset.h"
#include "engine/render/sprite_renderer.h"
#include "game/screens/image_loader.h"
#include "game_screen.h"

namespace test {
namespace {

class ImageLoaderTest : public ScreensTest {
 protected:
  /// An object with a sprite renderer already showing `before` (and a UI
  /// image when asked) whose loader gets `bytes` (none: no asset).
  game::ImageLoader& Load(const std::vector<uint8_t>* bytes, bool withImage) {
    engine::SceneObject& object = engine::CreateObject("Picture");
    renderer = &object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(before);
    if (withImage) image = &object.AddComponent<engine::Image>();
    // Held so that the loader starts only once Asset and Pivot are set.
    engine.HoldLifecycle();
    auto& loader = object.AddComponent<game::ImageLoader>();
    if (bytes) loader.Asset = std::make_shared<engine::BytesAsset>(engine::BytesAsset{"pictures/red.png", *bytes});
    loader.Pivot = {0.25f, 1};
    engine.ReleaseLifecycle();
    return loader;
  }

  // A known sprite, compared by pointer: finding it still on the renderer shows that the loader
  // did not replace it.
  std::shared_ptr<engine::Sprite> before = std::make_shared<engine::Sprite>();
  engine::SpriteRenderer* renderer = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(ImageLoaderTest, MakesASpriteOfTheWholePictureOnTheSpriteRendererOnly) {
  game::ImageLoader& loader = Load(&kRedPicture, true);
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
  // Only bytes that fail to decode are logged; a missing asset and an empty one pass silently. The
  // log is cleared for each case so that the counts do not add up.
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
