// Frame cost of the engine core: 2,000 objects, 500 of them with a
// component that updates every frame, and 200 timed actions waiting.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/base/timed_actions.h"

namespace {

class Ticker : public engine::Component {
 public:
  void Update() override { _sum += engine::FrameDuration(); }

 private:
  float _sum = 0;
};

void BM_CoreFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::SceneObject* parent = nullptr;
  for (int i = 0; i < 2000; ++i) {
    auto& object =
        engine.Scenes().ActiveScene().CreateObject("Object" + std::to_string(i), i % 10 == 0 ? nullptr : parent);
    if (i % 10 == 0) parent = &object;
    if (i % 4 == 0) object.AddComponent<Ticker>();
  }
  for (int i = 0; i < 200; ++i) game::TimedActions::Invoke(1e6f + i, [] {});
  engine.RunFrame(0);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
