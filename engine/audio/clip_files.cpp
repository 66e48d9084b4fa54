#include "engine/audio/clip_files.h"

#include <cstdlib>

namespace engine {
namespace {

std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

void SetClipRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path ClipRoot() {
  if (RootOverride()) return *RootOverride();
  if (const char* env = std::getenv("TOYPHONE_RESOURCES"); env && *env) return env;
  return "resources";
}

std::optional<std::filesystem::path> FindClipFile(const std::string& resourcePath) {
  const std::filesystem::path base = ClipRoot() / resourcePath;
  for (const char* extension : {".ogg", ".wav"}) {
    std::filesystem::path file = base;
    file += extension;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

}  // namespace engine
