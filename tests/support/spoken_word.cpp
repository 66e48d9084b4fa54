/*
 * Builds a waveform sample by sample from hiss, a syllable-shaped tone and rumble, then converts
 * it to 16-bit PCM for the file. Each call starts from the same noise seed, so equal fields give
 * equal samples. Writing computes them afresh.
 */
#include "support/spoken_word.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"

namespace test {

std::vector<float> SpokenWord::Samples() const {
  const auto total = static_cast<size_t>((lead + word + trail) * kRate);
  std::vector<float> samples(total);
  uint32_t noise = 12345;
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits become a fraction from 0 to 1, so the hiss stays within ±0.0001.
    double s = 0.0002 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5);
    if (t >= lead && t < lead + word) {
      // Each 0.4 s syllable rises from silence to its peak at 0.2 s and falls back; the default
      // word holds three.
      const double syllable = std::pow(std::sin(std::numbers::pi * std::fmod(t - lead, 0.4) / 0.4), 2);
      double voiced = 0;
      for (int h = 1; h <= 6; ++h) voiced += std::sin(2 * std::numbers::pi * 180 * h * t) / h;
      s += amplitude * syllable * voiced / 1.5;
    }
    s += rumble * std::sin(2 * std::numbers::pi * 15 * t);
    samples[i] = static_cast<float>(std::clamp(s, -1.0, 1.0));
  }
  return samples;
}

void SpokenWord::WriteWav(const std::filesystem::path& file) const {
  std::vector<int16_t> pcm;
  // Samples are clamped to ±1, so the product stays within ±32767 and fits the cast.
  for (float s : Samples()) pcm.push_back(static_cast<int16_t>(std::lround(s * 32767)));
  std::filesystem::create_directories(file.parent_path());
  const std::string bytes = engine::WavBytes(engine::AudioClip("word", kRate, 1, std::move(pcm)));
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
