// Reads skeleton files (the format is in docs/skeleton-format.md) into
// skeleton data, and finds the pictures that their sprite attachments name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

/// Finds a sprite by resource path ("pictures/characters/girl/head"), or nullptr.
using SpriteLoader = std::shared_ptr<Sprite> (*)(const std::string& resourcePath);

/// Where sprite attachments read after this get their pictures. Without a
/// loader, or when it finds nothing, a sprite attachment is drawn as a
/// plain quad in its colour.
void SetSpriteLoader(SpriteLoader loader);

/// Reads the text of a skeleton file; `fileName` ("girl.json") names it in
/// messages, and without its extension names the data. Throws
/// std::runtime_error with one line naming the file and the element:
/// "girl.json: animation 'happy' timeline 2: unknown bone 'arm9'".
std::shared_ptr<SkeletonData> ReadSkeletonData(std::string_view text, const std::string& fileName);

}  // namespace engine
