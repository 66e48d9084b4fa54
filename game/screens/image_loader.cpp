/*
 * Decodes an asset's bytes into a sprite and hands it to one display component, trying the sprite
 * renderer before the image. The static overload only decodes; the member one keeps the sprite and
 * notes which asset it came from.
 */
#include "game/screens/image_loader.h"

#include "engine/core/scene_object.h"
#include "engine/io/bytes_asset.h"
#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace game {

std::shared_ptr<engine::Sprite> ImageLoader::TryToLoadAsset(const std::shared_ptr<engine::BytesAsset>& asset,
                                                            engine::Vector2 pivot) {
  if (!asset || asset->bytes.empty()) return nullptr;
  return engine::DecodeImage(asset->bytes, pivot);
}

void ImageLoader::TryToLoadAsset() {
  // Only a sprite left from an earlier load is dropped; one assigned before the first load
  // survives if Asset is empty.
  if (loadedAsset) sprite.reset();
  if (!Asset || Asset->bytes.empty()) return;
  sprite = TryToLoadAsset(Asset, Pivot);
  if (sprite) {
    if (auto* renderer = Object().GetComponent<engine::SpriteRenderer>()) {
      renderer->SetSprite(sprite);
    } else if (auto* image = Object().GetComponent<engine::Image>()) {
      image->SetSprite(sprite);
    }
  }
  // Recorded even when decoding gave nullptr, so it names the last non-empty asset tried, not
  // necessarily one that is shown.
  loadedAsset = Asset;
}

void ImageLoader::RegisterKind() {
  engine::KindBuilder<ImageLoader>("ImageLoader")
      .Field("Asset", &ImageLoader::Asset)
      .Field("Pivot", &ImageLoader::Pivot)
      .Register();
}

}  // namespace game
