/*
 * Writes a 44-byte WAV header and then a sine tone, each number in the host's byte order, which
 * must be little-endian to match the format.
 */
#include "support/wav_writer.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace test {
namespace {

template <class T>
void Put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, double seconds, uint32_t rate) {
  const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 36 more header bytes plus 2 per frame, 44136 for
  // 22050 frames.
  Put<uint32_t>(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1);  // PCM
  Put<uint16_t>(out, 1);  // mono
  Put<uint32_t>(out, rate);
  Put<uint32_t>(out, rate * 2);
  Put<uint16_t>(out, 2);
  Put<uint16_t>(out, 16);
  out.write("data", 4);
  Put<uint32_t>(out, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // The step is per frame, so the pitch follows the rate: about 175 Hz at 22050.
    Put<int16_t>(out, static_cast<int16_t>(8000 * std::sin(i * 0.05)));
  }
}

}  // namespace test
