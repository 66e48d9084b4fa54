// What one durable preference write costs (temporary file, fsync, rename,
// folder fsync): the settings sliders store a volume on every change.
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
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(PrefsDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
