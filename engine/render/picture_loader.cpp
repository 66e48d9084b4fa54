#include "engine/render/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/bounded_file.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

/// The pictures that couldn't be shown, told once a run however many
/// objects, skeletons and visits ask for them; by file, so that a picture
/// of another resource root is asked for anew.
std::set<std::filesystem::path>& FailedPictures() {
  static std::set<std::filesystem::path> failed;
  return failed;
}

/// The pivots of pictures/pictures.tsv under `root`, by resource path.
/// Rows: path, width, height, pivot x, pivot y, source, what; rows that
/// don't parse (the header, comments) are skipped.
std::map<std::string, Vector2> ReadPivots(const std::filesystem::path& root) {
  std::map<std::string, Vector2> pivots;
  std::ifstream in(root / "pictures" / "pictures.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string path, width, height, x, y;
    if (!std::getline(row, path, '\t') || !std::getline(row, width, '\t') || !std::getline(row, height, '\t') ||
        !std::getline(row, x, '\t') || !std::getline(row, y, '\t')) {
      continue;
    }
    char* xEnd = nullptr;
    char* yEnd = nullptr;
    float px = std::strtof(x.c_str(), &xEnd), py = std::strtof(y.c_str(), &yEnd);
    if (xEnd == x.c_str() || yEnd == y.c_str()) continue;
    pivots["pictures/" + path] = {px, py};
  }
  return pivots;
}

Vector2 PivotOf(const std::filesystem::path& root, const std::string& resourcePath) {
  static std::filesystem::path readRoot;
  static std::map<std::string, Vector2> pivots;
  if (readRoot != root || readRoot.empty()) {
    readRoot = root;
    pivots = ReadPivots(root);
  }
  auto it = pivots.find(resourcePath);
  return it == pivots.end() ? Vector2{0.5f, 0.5f} : it->second;
}

// The biggest picture decoded: the game's largest is a 720 x 1280 screen,
// and a few bytes of a damaged header can claim gigabytes.
constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;
// The biggest picture file read: the biggest picture decoded, stored
// without compression, and its chunks' headers. A file of gigabytes (a
// sparse one costs nothing on disk) is refused before it is read.
constexpr uint64_t kMaxPictureBytes = 4 * kMaxPixels + (1 << 20);
// Pictures this big (backdrops) are decoded when first drawn.
constexpr uint64_t kDecodedWhenDrawn = uint64_t{512} * 512;

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | b[at + i];
  return value;
}

bool IsPng(const std::vector<uint8_t>& b) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin());
}

/// What is wrong with the layout of a PNG's chunks, or "" when every chunk
/// lies inside the bytes up to the end chunk. SDL_image doesn't tell libpng
/// when its reads run out, so a chunk claiming more bytes than there are
/// would have libpng read the last header again and again for ever.
std::string PngChunkDamage(const std::vector<uint8_t>& b) {
  constexpr uint32_t kLongestChunk = 0x7fffffff;  // the format's own limit
  size_t at = 8;
  while (at + 12 <= b.size()) {
    uint32_t length = BigEndian(b, at, 4);
    if (length > kLongestChunk || length > b.size() - at - 12) {
      return "a chunk of " + std::to_string(length) + " bytes at byte " + std::to_string(at) + " runs past the end";
    }
    if (std::equal(b.begin() + static_cast<ptrdiff_t>(at) + 4, b.begin() + static_cast<ptrdiff_t>(at) + 8, "IEND")) {
      return "";
    }
    at += 12 + length;
  }
  return "it ends before its end chunk";
}

/// The width and height a PNG or JPEG header claims, or nullopt when the
/// header can't be read.
std::optional<std::pair<uint32_t, uint32_t>> ClaimedSize(const std::vector<uint8_t>& b) {
  if (IsPng(b)) return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  // JPEG: walk the markers to the first start-of-frame.
  for (size_t at = 2; at + 9 < b.size();) {
    if (b[at] != 0xff) return std::nullopt;
    uint8_t marker = b[at + 1];
    bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) return std::pair{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
    at += 2 + BigEndian(b, at + 2, 2);
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Sprite> DecodeImage(const std::vector<uint8_t>& bytes, Vector2 pivot, const std::string& name) {
  SDL_Surface* decoded = nullptr;
  auto size = ClaimedSize(bytes);
  if (size && uint64_t{size->first} * size->second > kMaxPixels) {
    Log::Warning("a picture of " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                 " pixels is too big to show");
    return nullptr;
  }
  std::string damage = !size ? "not a PNG or JPEG" : IsPng(bytes) ? PngChunkDamage(bytes) : "";
  if (damage.empty()) {
    // Only PNG and JPEG: other formats SDL_image knows are not the game's.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw && IMG_isPNG(rw)) {
      decoded = IMG_LoadPNG_RW(rw);
    } else if (rw && IMG_isJPG(rw)) {
      decoded = IMG_LoadJPG_RW(rw);
    }
    if (rw) SDL_RWclose(rw);
  }
  SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (!argb) {
    Log::Warning("could not decode " + (name.empty() ? std::string("a picture") : "the picture '" + name + "'") +
                 " of " + std::to_string(bytes.size()) + " bytes: " + (damage.empty() ? IMG_GetError() : damage));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width = argb->w;
  texture->height = argb->h;
  texture->pixels.resize(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    std::copy(row, row + argb->w, texture->pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);

  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->width = sprite->texture->width;
  sprite->height = sprite->texture->height;
  sprite->pivot = pivot;
  return sprite;
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const std::string& resourcePath) {
  static std::map<std::filesystem::path, std::weak_ptr<Sprite>> loaded;
  std::set<std::filesystem::path>& failed = FailedPictures();
  const std::filesystem::path known = ResourceRoot() / resourcePath;
  if (failed.contains(known)) return nullptr;
  std::optional<std::filesystem::path> file = ResourcePath(resourcePath, {".png", ".jpg"});
  if (!file) {
    Log::Warning("no picture '" + resourcePath + "' under " + ResourceRoot().string());
    failed.insert(known);
    return nullptr;
  }
  if (auto it = loaded.find(*file); it != loaded.end()) {
    if (auto shared = it->second.lock()) return shared;
  }
  FileBytes read = ReadBoundedFile(*file, kMaxPictureBytes);
  if (!read.Ok()) {
    Log::Warning("the picture '" + file->string() + "' " + read.error);
    failed.insert(known);
    return nullptr;
  }
  const Vector2 pivot = PivotOf(ResourceRoot(), resourcePath);
  auto size = ClaimedSize(read.bytes);
  const uint64_t pixels = size ? uint64_t{size->first} * size->second : 0;
  if (pixels == 0 || pixels > kMaxPixels) {
    // What can't be shown is told now, by the decoder.
    std::shared_ptr<Sprite> sprite = DecodeImage(read.bytes, pivot, file->string());
    if (!sprite) {
      failed.insert(known);
      return nullptr;
    }
    sprite->texture->name = resourcePath;
    loaded[*file] = sprite;
    return sprite;
  }
  auto texture = std::make_shared<Texture>();
  texture->width = static_cast<int>(size->first);
  texture->height = static_cast<int>(size->second);
  texture->name = resourcePath;
  texture->source = [bytes = std::move(read.bytes), width = texture->width, height = texture->height,
                     name = file->string(), known] {
    std::shared_ptr<Sprite> decoded = DecodeImage(bytes, {0.5f, 0.5f}, name);
    if (decoded && (decoded->texture->width != width || decoded->texture->height != height)) {
      Log::Warning("the picture '" + name + "' is not the size its header gave; it is not drawn");
      decoded = nullptr;
    }
    if (!decoded) {
      FailedPictures().insert(known);
      return std::vector<uint32_t>{};
    }
    return std::move(decoded->texture->pixels);
  };
  // Small pictures are decoded now, so that drawing never waits for many at
  // once; a backdrop when first drawn (most never are: a level shows one of
  // its items at a time).
  if (pixels < kDecodedWhenDrawn && !texture->HasPixels()) {
    failed.insert(known);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->width = sprite->texture->width;
  sprite->height = sprite->texture->height;
  sprite->pivot = pivot;
  loaded[*file] = sprite;
  return sprite;
}

}  // namespace engine
