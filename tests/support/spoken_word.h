// A spoken word as far as the levelling of recordings can tell: a voiced
// tone at 180 Hz with its harmonics, in syllables that swell and fade,
// between stretches of a quiet room's hiss, and, when asked, a low rumble
// under all of it; clipped at full scale as a microphone's converter clips.
#pragma once

#include <filesystem>
#include <vector>

namespace test {

struct SpokenWord {
  static constexpr int kRate = 22050;

  double amplitude = 0.2;
  double lead = 0.8;   // seconds of room before the word
  double word = 1.2;   // seconds of the word
  double trail = 0.8;  // seconds of room after it
  double rumble = 0;   // amplitude of a 15 Hz rumble throughout

  std::vector<float> Samples() const;
  /// Writes it as a 16-bit mono WAV file, making the folders it needs.
  void WriteWav(const std::filesystem::path& file) const;
};

}  // namespace test
