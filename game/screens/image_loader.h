// Turns a picture stored as raw PNG or JPEG bytes into a sprite when its
// object is created, and shows it on the object's sprite renderer (or, if it
// has none, its UI image).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
struct BytesAsset;
struct Sprite;
}  // namespace engine

namespace game {

class ImageLoader : public engine::Component {
 public:
  std::shared_ptr<engine::BytesAsset> Asset;  // may be empty
  engine::Vector2 Pivot{0.5f, 0.5f};
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<engine::BytesAsset> loadedAsset;

  /// A sprite of the whole decoded picture at 100 pixels per unit with the
  /// given pivot; nullptr for an empty asset or bytes that don't decode
  /// (logged).
  static std::shared_ptr<engine::Sprite> TryToLoadAsset(const std::shared_ptr<engine::BytesAsset>& asset,
                                                        engine::Vector2 pivot);
  /// Drops the sprite made before, makes one from Asset and shows it; a
  /// renderer is left untouched when there is no picture to show.
  void TryToLoadAsset();

  void Awake() override { TryToLoadAsset(); }

  static void RegisterKind();
};

}  // namespace game
