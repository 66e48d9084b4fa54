/*
 * Resource paths pass a purely textual check, then are tried under one root folder with each
 * extension in turn, and the first regular file wins. The root is kept in a function-local static,
 * found on first need and reused until it is replaced. Reading bytes goes through the same lookup,
 * so the path check holds for it too.
 */
#include "engine/platform/resources.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/bounded_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Larger than any picture or clip of the game; a bigger file is a mistake.
constexpr std::uintmax_t kMaxResourceSize = 256u << 20;

std::optional<fs::path>& Root() {
  static std::optional<fs::path> root;
  return root;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path FindRoot() {
  // Taken without looking whether the folder exists, so a wrong value shows up later as missing
  // resources, not as a fall back to the search.
  if (const char* env = std::getenv("TOYPHONE_RESOURCES"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    const fs::path folder(base);
    SDL_free(base);
    // A build tree keeps them beside the program; an installed program
    // (PREFIX/bin/toyphone) in PREFIX/share/toyphone, wherever PREFIX was moved.
    for (fs::path candidate : {folder / "resources", (folder / ".." / "share" / "toyphone").lexically_normal()}) {
      if (IsFolder(candidate)) return candidate;
    }
  }
  if (IsFolder(TOYPHONE_INSTALL_DATA_DIR)) return TOYPHONE_INSTALL_DATA_DIR;
  return TOYPHONE_RESOURCE_DIR;
}

bool IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (char c : path) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\\') return false;
  }
  // "Voices/ENG/05" (13 characters) gives parts starting at 0, 7 and 11; the next start, 14, ends
  // the loop. In "a//b" the second part is empty and refused.
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    std::string_view segment(path.data() + start, end - start);
    if (segment.empty() || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void SetResourceRoot(fs::path root) {
  if (root.empty()) {
    Root().reset();
  } else {
    Root() = std::move(root);
  }
}

// The reference points into the stored root, so don't hold it across SetResourceRoot. After a
// reset the next call searches again.
const fs::path& ResourceRoot() {
  if (!Root()) {
    Root() = FindRoot();
    Log::Info("resources: " + Root()->string());
  }
  return *Root();
}

std::optional<fs::path> ResourcePath(const std::string& pathWithoutExtension,
                                     std::initializer_list<const char*> extensions) {
  if (!IsSafeRelativePath(pathWithoutExtension)) {
    Log::Warning("resources: refused the path '" + pathWithoutExtension.substr(0, 200) +
                 "' (it must be relative, without '..' or empty parts)");
    return std::nullopt;
  }
  for (const char* extension : extensions) {
    fs::path file = ResourceRoot() / (pathWithoutExtension + extension);
    std::error_code error;
    if (fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadResourceBytes(const std::string& pathWithExtension) {
  // The empty extension takes the path as it is; a missing file returns nullopt with no log line.
  std::optional<fs::path> file = ResourcePath(pathWithExtension, {""});
  if (!file) return std::nullopt;
  FileBytes read = ReadBoundedFile(*file, kMaxResourceSize);
  if (!read.Ok()) {
    Log::Warning("resources: " + file->string() + " " + read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

}  // namespace engine
