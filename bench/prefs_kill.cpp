// What one durable preference write costs (temporary file, fsync, rename,
// folder fsync), and what a slider's drag costs now that its moves are kept
// in memory and written once when it ends.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace {

void PrefsDurableWrite(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto folder = std::filesystem::temp_directory_path() / ("toyphone-bench-prefs-" + std::to_string(getpid()));
  {
    engine::Prefs prefs(folder / "prefs.json");
    prefs.SetString("PlayerLocalization", "ENG");
    float volume = 0;
    for (auto _ : state) {
      volume = volume >= 1 ? 0 : volume + 0.001f;
      prefs.SetFloat("VoiceKey_uyhguygV&^", volume);
      prefs.Flush();
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(PrefsDurableWrite)->Unit(benchmark::kMicrosecond);

// A drag of 4,000 moves, then its end.
void PrefsDragOfFourThousandMoves(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto folder = std::filesystem::temp_directory_path() / ("toyphone-bench-drag-" + std::to_string(getpid()));
  {
    engine::Prefs prefs(folder / "prefs.json");
    for (auto _ : state) {
      for (int move = 0; move < 4000; ++move) prefs.SetFloat("VoiceKey_uyhguygV&^", static_cast<float>(move) / 4000);
      prefs.Flush();
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(PrefsDragOfFourThousandMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
