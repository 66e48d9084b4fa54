// Converts whole buffers of PCM between SDL sample formats, channel counts
// and rates, keeping the exact frame count a rate change implies (SDL's
// streaming converter drops frames at the end of a buffer).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL2/SDL_audio.h>

namespace engine {

struct PcmFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 1;
  int rate = 22050;

  bool operator==(const PcmFormat&) const = default;
};

/// `bytes` of `from` as `to`; nullopt when SDL can't convert between them
/// or they are too many to convert at once, with the reason in SDL_GetError.
std::optional<std::vector<uint8_t>> ConvertPcm(const uint8_t* bytes, size_t size, PcmFormat from, PcmFormat to);

}  // namespace engine
