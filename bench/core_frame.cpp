// Frame cost of the engine core: 2,000 objects, 500 of them with a
// component that updates every frame, and 200 timed actions waiting; and
// the cost of many routines started in one frame.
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

engine::Routine WaitAFrame() { co_await engine::NextFrame{}; }

// Many presses in one frame each start a routine (the menu's play button
// does): the cost per routine started and stepped must not grow with their
// number.
void BM_RoutinesStartedInOneFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  auto& host = engine.Scenes().ActiveScene().CreateObject("Host").AddComponent<Ticker>();
  engine.RunFrame(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) host.StartRoutine(WaitAFrame(), "Wait");
    engine.RunFrame(1.0f / 60);
    engine.RunFrame(1.0f / 60);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoutinesStartedInOneFrame)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
