// How long a clip takes to decode: the first play of a key waits for it on
// the main thread, so a 2-second voice line must decode well inside a frame.
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"

namespace {

const std::filesystem::path kWav = std::filesystem::temp_directory_path() / "toyphone_bench_2s.wav";
// The tests' fixture: 2.0 s of a tone, mono, 22050 Hz.
const std::filesystem::path kOgg =
    std::filesystem::path(TOYPHONE_SOURCE_DIR) / "tests/engine/audio/fixtures/tone_2s.ogg";

void Decode(benchmark::State& state, const std::filesystem::path& file) {
  if (!engine::AudioClip::Decode(file, "bench")) {
    state.SkipWithError("the clip does not decode");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Decode(file, "bench"));
}

void DecodeWav2s(benchmark::State& state) {
  std::vector<int16_t> samples(2 * 22050);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 97) % 20000);
  engine::SaveWav(engine::AudioClip("bench", 22050, 1, samples), kWav);
  Decode(state, kWav);
  std::filesystem::remove(kWav);
}

void DecodeOgg2s(benchmark::State& state) { Decode(state, kOgg); }

}  // namespace

BENCHMARK(DecodeWav2s)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeOgg2s)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
