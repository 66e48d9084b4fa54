// What the characters cost a frame: 20 skeletons of 30 bones, each
// advanced, posed and turned into quads, against a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_file.h"

namespace {

constexpr int kSkeletons = 20;
constexpr int kBones = 30;
constexpr float kFrame = 1 / 60.0f;
constexpr double kFrameBudgetMicroseconds = 16700;

// A tree of 30 bones (each the child of the one half its index), a slot
// and a shape on every bone, and a 2 s dance keying every bone and slot.
std::string DancerFile() {
  using nlohmann::json;
  // The root goes in before the loop because it has no parent. Every later bone hangs from i / 2,
  // which is below i, so parents stand before their children in the array: b29 hangs from b14,
  // then b7, b3, b1 and b0, five levels under the root.
  json bones = json::array({{{"name", "b0"}}});
  json slots = json::array();
  json skin = json::object();
  json lines = json::array();
  const char* shapes[] = {"rect", "ellipse", "roundedRect"};
  for (int i = 0; i < kBones; ++i) {
    std::string bone = "b" + std::to_string(i);
    if (i > 0) bones.push_back({{"name", bone}, {"parent", "b" + std::to_string(i / 2)}, {"x", 0.2}, {"y", 0.1}});
    slots.push_back({{"name", bone}, {"bone", bone}, {"attachment", "a"}});
    json shape = {{"type", shapes[i % 3]}, {"width", 0.3}, {"height", 0.2}};
    // Just the roundedRect, which falls to bones 2, 5, 8 and so on, carries a radius.
    if (i % 3 == 2) shape["radius"] = 0.05;
    // Both names must exist under the slot, since the attachment timeline below switches from "a"
    // to "b" at 1 s.
    skin[bone] = {{"a", shape}, {"b", {{"type", "rect"}, {"width", 0.2}, {"height", 0.3}}}};
    lines.push_back(
        {{"type", "rotate"},
         {"bone", bone},
         {"keys", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 20}}, {{"time", 2}, {"value", 0}}}}});
    // Bones 0, 5, 10, 15, 20 and 25 get three more timelines each, which with one rotation per
    // bone makes 30 + 18 = 48.
    if (i % 5 == 0) {
      lines.push_back({{"type", "translate"},
                       {"bone", bone},
                       {"keys", {{{"time", 0}, {"value", {0, 0}}}, {{"time", 2}, {"value", {0.1, 0.2}}}}}});
      lines.push_back({{"type", "attachment"},
                       {"slot", bone},
                       {"keys", {{{"time", 0}, {"value", "a"}}, {{"time", 1}, {"value", "b"}}}}});
      lines.push_back({{"type", "color"},
                       {"slot", bone},
                       {"keys", {{{"time", 0}, {"value", "#ffffff"}}, {{"time", 2}, {"value", "#ff8080"}}}}});
    }
  }
  json file = {{"bones", bones},
               {"slots", slots},
               {"skins", {{"default", skin}}},
               {"animations", json::array({{{"name", "dance"}, {"timelines", lines}}})}};
  return file.dump();
}

struct Dancer {
  explicit Dancer(const std::shared_ptr<engine::SkeletonData>& data) : skeleton(data), state(data) {
    state.SetAnimation(0, "dance", true);
  }
  engine::Skeleton skeleton;
  engine::AnimationState state;
  std::vector<engine::DrawQuad> quads;
};

void SkeletonsFrame(benchmark::State& bench) {
  auto data = engine::ReadSkeletonData(DancerFile(), "dancer.json");
  std::vector<std::unique_ptr<Dancer>> dancers;
  for (int i = 0; i < kSkeletons; ++i) {
    dancers.push_back(std::make_unique<Dancer>(data));
    // Start times run from 0 to 1.9 s, so one frame samples the 2 s dance along its whole length.
    dancers.back()->state.Update(i * 0.1f);  // not all in step
  }
  size_t quads = 0;
  auto started = std::chrono::steady_clock::now();
  for (auto _ : bench) {
    // Starting over each frame leaves the count of a single frame for the counter, not a sum over
    // the run.
    quads = 0;
    for (auto& d : dancers) {
      d->state.Update(kFrame);
      // The order matters: the pose goes back to its start before the animation is applied, world
      // transforms follow from the applied pose, and the quads are made last. AppendQuads adds to
      // the vector, so it is cleared first; clearing keeps its capacity for the next frame.
      d->skeleton.ResetPose();
      d->state.Apply(d->skeleton);
      d->skeleton.UpdateWorldTransforms();
      d->state.DispatchEvents();
      d->quads.clear();
      d->skeleton.AppendQuads(d->quads);
      quads += d->quads.size();
    }
    benchmark::DoNotOptimize(quads);
  }
  double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  double perFrame = micros / static_cast<double>(bench.iterations());
  bench.counters["us_per_frame"] = perFrame;
  // A frame of 835 us gives 100 * 835 / 16700 = 5 percent.
  bench.counters["pct_of_16.7ms"] = 100 * perFrame / kFrameBudgetMicroseconds;
  bench.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(SkeletonsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
