// Writes a clip as a 16-bit PCM WAV file, the format the decoder reads back
// sample for sample: the recorded voices, and content checks and test
// fixtures.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// The bytes of `clip` as a WAV file.
std::string WavBytes(const AudioClip& clip);

/// Writes `clip` to `file`, replacing it; false and one log line on failure.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace engine
