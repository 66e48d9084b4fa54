/*
 * Reads a resource's raw bytes into a shared BytesAsset along with its path, or returns nullptr
 * when ReadResourceBytes gives nothing.
 */
#include "engine/io/bytes_asset.h"

#include "engine/platform/resources.h"

namespace engine {

std::shared_ptr<BytesAsset> AssetLoader<BytesAsset>::Load(const std::string& pathWithExtension) {
  std::optional<std::vector<uint8_t>> bytes = ReadResourceBytes(pathWithExtension);
  if (!bytes) return nullptr;
  return std::make_shared<BytesAsset>(BytesAsset{pathWithExtension, std::move(*bytes)});
}

}  // namespace engine
