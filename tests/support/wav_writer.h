// Writes small WAV files of exact lengths, so tests know what a clip lasts.
#pragma once

#include <cstdint>
#include <filesystem>

namespace test {

/// A 16-bit mono tone of `seconds` (rounded to whole frames) at `rate`;
/// makes the folders it needs.
void WriteWav(const std::filesystem::path& file, double seconds, uint32_t rate = 22050);

}  // namespace test
