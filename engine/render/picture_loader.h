// The game's pictures as sprites: PNG or JPEG bytes decoded through
// SDL2_image into RGBA textures, shown at 100 pixels per unit. Pictures by
// resource path ("pictures/ui/phone_body") take their pivots from the
// manifest pictures/pictures.tsv beside them, else the centre.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // kind_builder.h uses it without including it
#include "engine/io/kind_builder.h"
#include "engine/render/texture.h"

namespace engine {

/// A sprite of the whole picture in `bytes` with the given pivot; nullptr
/// and one log line (naming the picture `name`, when given) when the bytes
/// are no PNG or JPEG picture, however damaged they are.
std::shared_ptr<Sprite> DecodeImage(const std::vector<uint8_t>& bytes, Vector2 pivot = {0.5f, 0.5f},
                                    const std::string& name = {});

/// Loads "pictures/..." (no extension; .png, else .jpg) under the resource
/// root; its pixels are decoded when first needed (Texture::HasPixels). A
/// picture still in use is shared, not loaded again; nullptr with a log line
/// when there is no such picture or it can't be decoded, and from then on
/// nullptr without one.
template <>
struct AssetLoader<Sprite> {
  static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
};

}  // namespace engine
