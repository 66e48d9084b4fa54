// Turns WAV and Ogg Vorbis files into 16-bit samples in memory, mono or
// stereo at the file's own rate. Works without an opened audio device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
  int sampleRate = 0;
  int channels = 0;              // 1 or 2
  std::vector<int16_t> samples;  // interleaved when stereo
  std::string error;             // why decoding failed; empty on success
  std::string warning;           // what was wrong with a file that still decoded; mostly empty

  bool Ok() const { return error.empty(); }
  /// The samples mixed down to one channel, in -1..1.
  std::vector<float> Mono() const;
};

/// Decodes by the file's extension: ".ogg" as Ogg Vorbis, anything else as
/// WAV (any format SDL reads). Files with more than two channels are mixed
/// down to stereo. A file is held to what a clip can be before it is
/// decoded: at most 128 MiB, a rate of 8 to 192 kHz, at most 600 s long
/// (by its header's claim and by what it holds).
DecodedAudio DecodeAudioFile(const std::filesystem::path& file);

}  // namespace engine
