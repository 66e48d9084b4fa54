// Writes a clip as a 16-bit PCM WAV file, the format the decoder reads back
// sample for sample: for checking content and for test fixtures.
#pragma once

#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Writes `clip` to `file`, replacing it; false and one log line on failure.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace engine
