// The ball pool's physics against the 16.7 ms of a 60 Hz frame: 40 balls
// dropped in two columns onto the ground, while they fall and bounce, and
// once they rest in a pile.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr int kBalls = 40;
constexpr float kFrame = 1.0f / 60;
constexpr int kDropFrames = 120;  // two seconds: the balls land and bounce
constexpr double kFrameBudget = 16.7e-3;

void BuildPool(engine::Engine& engine) {
  engine::InstallPhysics(engine);
  engine::SceneObject& ground = engine::CreateObject("Ground");
  ground.SetTag("Ground");
  ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{-3.6f, -4}, {3.6f, -4}});
  for (int i = 0; i < kBalls; ++i) {
    engine::SceneObject& ball = engine::CreateObject("Ball");
    ball.GetTransform().SetPosition({i % 2 ? 1.5f : -1.5f, -3.0f + 0.6f * static_cast<float>(i), 0});
    auto& circle = ball.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.35f);
    circle.SetBounciness(0.5f);
    ball.AddComponent<engine::Rigidbody2D>();
  }
}

// Counters per frame: microseconds, and the share of a 60 Hz frame in %.
void ReportPerFrame(benchmark::State& state, int framesPerIteration) {
  using benchmark::Counter;
  auto perFrame = [&](double unit) {
    return Counter(unit * framesPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
  };
  state.counters["us_per_frame"] = perFrame(1e-6);
  state.counters["pct_of_frame"] = perFrame(kFrameBudget / 100);
}

void BM_PhysicsFortyBallsFalling(benchmark::State& state) {
  std::optional<engine::Engine> engine;
  for (auto _ : state) {
    state.PauseTiming();
    engine.reset();
    engine.emplace();
    BuildPool(*engine);
    state.ResumeTiming();
    for (int frame = 0; frame < kDropFrames; ++frame) engine->RunFrame(kFrame);
  }
  ReportPerFrame(state, kDropFrames);
}

void BM_PhysicsFortyBallsResting(benchmark::State& state) {
  engine::Engine engine;
  BuildPool(engine);
  for (int frame = 0; frame < 600; ++frame) engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  ReportPerFrame(state, 1);
}

}  // namespace

BENCHMARK(BM_PhysicsFortyBallsFalling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFortyBallsResting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
