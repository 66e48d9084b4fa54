// Feeds bytes to the picture decoder as a picture file's contents. Every
// input gives a sprite whose texture holds every pixel of its size, or
// nullptr and a log line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
