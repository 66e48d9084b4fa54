// How long the tween phase takes with 10,000 float tweens running, per
// frame, against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kHolders = 100;
constexpr int kValuesPerHolder = 100;

struct Holder : engine::Component {
  std::array<float, kValuesPerHolder> values{};
};

void TenThousandFloatTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine::InstallTweens(engine);
  for (int h = 0; h < kHolders; ++h) {
    auto& holder = engine::CreateObject("Holder").AddComponent<Holder>();
    for (float& value : holder.values) {
      float* v = &value;
      engine::To<float>(
          holder, [v] { return *v; }, [v](float x) { *v = x; }, 1, 2)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  engine.RunFrame(1 / 60.0f);
  for (auto _ : state) engine.RunFrame(1 / 60.0f);
  if (tweens.RunningCount() != kHolders * kValuesPerHolder) state.SkipWithError("tweens stopped running");
  // The Time column is the time of one frame; this is its share of a 60 Hz
  // frame (printed with the "s" that inverted rates carry).
  state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * (1 / 60.0),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TenThousandFloatTweens)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
