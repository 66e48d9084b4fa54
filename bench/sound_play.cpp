// What a press costs the sound families: a play of a cached voice, and a
// first play, which loads and decodes its 2-second clip on the main thread
// (a language change makes every voice load again, so alternating the
// language measures the first play each time).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "game/base/localization.h"
#include "game/sound_families/voices_controller.h"

namespace {

namespace fs = std::filesystem;

// The audio tests' fixture: 2.0 s of a tone, mono, 22050 Hz, Ogg Vorbis.
const fs::path kOgg = fs::path(TOYPHONE_SOURCE_DIR) / "tests/engine/audio/fixtures/tone_2s.ogg";

struct World {
  World() : root(fs::temp_directory_path() / "toyphone_bench_voices") {
    for (const char* language : {"ENG", "RUS"}) {
      fs::create_directories(root / "Voices" / language);
      fs::copy_file(kOgg, root / "Voices" / language / "01.ogg", fs::copy_options::overwrite_existing);
    }
    engine::Log::SetEcho(false);
    engine::SetResourceRoot(root);
    engine::Prefs::SetFolder(root / "prefs");
    engine::SetSystemLanguageOverride("en");
    engine::InstallAudio(engine, device);
  }
  ~World() { fs::remove_all(root); }

  fs::path root;
  engine::SilentDevice device;
  engine::Engine engine;
};

// One world for the whole program: the families' static state lives as long
// as the process, as in the game.
World& TheWorld() {
  static World world;
  return world;
}

void CachedVoice(benchmark::State& state) {
  TheWorld();
  game::VoicesController::Play(game::Voices::Purple);
  for (auto _ : state) benchmark::DoNotOptimize(game::VoicesController::Play(game::Voices::Purple));
}

void FirstPlayOfAVoice(benchmark::State& state) {
  TheWorld();
  bool russian = false;
  for (auto _ : state) {
    state.PauseTiming();
    russian = !russian;
    game::Localization::SetLocal(russian ? game::Local::RUS : game::Local::ENG);
    state.ResumeTiming();
    benchmark::DoNotOptimize(game::VoicesController::Play(game::Voices::Purple));
  }
}

}  // namespace

BENCHMARK(CachedVoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstPlayOfAVoice)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
