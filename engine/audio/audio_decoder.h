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

  bool Ok() const { return error.empty(); }
  /// The samples mixed down to one channel, in -1..1.
  std::vector<float> Mono() const;
};

/// Decodes by the file's extension: ".ogg" as Ogg Vorbis, anything else as
/// WAV (any format SDL reads). Files with more than two channels are mixed
/// down to stereo.
DecodedAudio DecodeAudioFile(const std::filesystem::path& file);

}  // namespace engine
