// A resource file kept as its raw bytes, for what a scene stores encoded (a
// picture decoded later by whoever shows it). Scene files name it by its
// resource path with extension ("pictures/menu/cover.png").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/kind_builder.h"

namespace engine {

struct BytesAsset {
  std::string path;  // resource path with extension
  std::vector<uint8_t> bytes;
};

template <>
struct AssetLoader<BytesAsset> {
  /// The file's bytes, or nullptr when there is no such resource.
  static std::shared_ptr<BytesAsset> Load(const std::string& pathWithExtension);
};

}  // namespace engine
