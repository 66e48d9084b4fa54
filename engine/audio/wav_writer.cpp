/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and SaveWav
 * writes those bytes out in one go. The sizes in the header come from the sample count, so nothing
 * is patched afterwards.
 */
#include "engine/audio/wav_writer.h"

#include <cstdint>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// WAV is little-endian whatever the machine is.
void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string WavBytes(const AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field, the header less its first 8 bytes: 100 samples give 200 data
  // bytes, 236 here and a file of 244.
  PutLittle(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittle(out, 16, 4);  // size of the format block
  PutLittle(out, 1, 2);   // integer PCM
  PutLittle(out, channels, 2);
  PutLittle(out, rate, 4);
  PutLittle(out, rate * channels * 2, 4);  // bytes a second
  PutLittle(out, channels * 2, 2);         // bytes a frame
  PutLittle(out, 16, 2);                   // bits a sample
  out += "data";
  PutLittle(out, dataBytes, 4);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
  for (int16_t sample : clip.Samples()) PutLittle(out, static_cast<uint16_t>(sample), 2);
  return out;
}

bool SaveWav(const AudioClip& clip, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = WavBytes(clip);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Pushes buffered bytes out so that a late write error shows in the test below, which also
  // catches a failed open.
  out.flush();
  if (!out) {
    Log::Warning("audio: can't write '" + file.string() + "'");
    return false;
  }
  return true;
}

}  // namespace engine
