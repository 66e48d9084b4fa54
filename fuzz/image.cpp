// Feeds bytes to the picture decoder as a picture file's contents. Every
// input gives a sprite whose texture holds every pixel of its size, or
// nullptr and a log line, and in bounded time. Seeded with the game's own
// pictures; half of the mutations rewrite the length of one PNG chunk,
// which the byte-level ones rarely hit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/picture_loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  // SDL keeps its last error in a buffer made on first use: made now, it
  // isn't taken for a leak of the first bad picture.
  SDL_SetError("none yet");
  return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  const bool png = size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
  if (!png || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // The chunks' starts, then one of their lengths made a little or a lot
  // off: by a few bytes, past the end, or a random 32-bit value.
  std::vector<size_t> chunks;
  for (size_t at = 8; at + 12 <= size && chunks.size() < 64;) {
    chunks.push_back(at);
    uint32_t length =
        uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 | data[at + 3];
    if (length > size - at - 12) break;
    at += 12 + length;
  }
  if (chunks.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  uint8_t* field = data + chunks[random() % chunks.size()];
  uint32_t length = uint32_t{field[0]} << 24 | uint32_t{field[1]} << 16 | uint32_t{field[2]} << 8 | field[3];
  switch (random() % 3) {
    case 0: length += static_cast<uint32_t>(random() % 17) - 8; break;
    case 1: length += static_cast<uint32_t>(size) + static_cast<uint32_t>(random() % 200000); break;
    default: length = static_cast<uint32_t>(random()) << 1 ^ static_cast<uint32_t>(random());
  }
  for (int i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::shared_ptr<engine::Sprite> sprite = engine::DecodeImage(std::vector<uint8_t>(data, data + size));
  if (sprite) {
    const engine::Texture& texture = *sprite->texture;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height)) {
      std::fprintf(stderr, "image: a %d x %d picture with %zu pixels\n", texture.width, texture.height,
                   texture.pixels.size());
      std::abort();
    }
  }
  engine::Log::Clear();
  return 0;
}
