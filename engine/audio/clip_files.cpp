/*
 * Leaves the lookup to ResourcePath; the order of the extensions is the order of preference.
 */
#include "engine/audio/clip_files.h"

#include "engine/platform/resources.h"

namespace engine {

std::optional<std::filesystem::path> FindClipFile(const std::string& resourcePath) {
  return ResourcePath(resourcePath, {".ogg", ".wav"});
}

}  // namespace engine
