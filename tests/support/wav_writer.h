// Writes small WAV files of exact lengths, so tests know what a clip lasts.
#pragma once

#include <filesystem>

namespace test {

/// A 16-bit mono 22,050 Hz tone of `seconds` (rounded to whole frames);
/// makes the folders it needs.
void WriteWav(const std::filesystem::path& file, double seconds);

}  // namespace test
