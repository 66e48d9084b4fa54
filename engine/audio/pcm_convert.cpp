#include "engine/audio/pcm_convert.h"

#include <cstring>
#include <limits>

namespace engine {

std::optional<std::vector<uint8_t>> ConvertPcm(const uint8_t* bytes, size_t size, PcmFormat from, PcmFormat to) {
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                                static_cast<Uint8>(to.channels), to.rate);
  const size_t growth = cvt.len_mult > 0 ? static_cast<size_t>(cvt.len_mult) : 1;
  if (built < 0) return std::nullopt;
  if (size > static_cast<size_t>(std::numeric_limits<int>::max()) / growth) {
    // SDL converts at most 2 GB at once, and would say nothing.
    SDL_SetError("%zu bytes of sound are more than can be converted at once", size);
    return std::nullopt;
  }
  // SDL converts in place and needs room for the largest intermediate step.
  std::vector<uint8_t> buffer(size * growth);
  if (size > 0) std::memcpy(buffer.data(), bytes, size);
  if (built == 0) return buffer;
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(size);
  if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  buffer.resize(static_cast<size_t>(cvt.len_cvt));
  return buffer;
}

}  // namespace engine
