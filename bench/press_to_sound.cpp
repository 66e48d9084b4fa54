// Press to sound in the real game: from a press's input event, queued just
// before its frame as the window's event loop queues it, to the start of
// its answering clip on the audio device, for every button of every panel
// in both languages: the first press of a button plays its clip for the
// first time (loaded on the spot, as designed), the second plays it cached.
// In game time the clip must start in the press's own frame. The walk is
// played five times, each in a fresh process; a press counts with the median
// of its five times.
//
//   build/bench/bench_press_to_sound [--silent]
//
// The device is SDL_mixer on SDL's dummy output unless $SDL_AUDIODRIVER
// names another (--silent: the headless runs' silent device), so a first
// play includes turning the clip into the device's format.
// Exits 1 when a budget is missed: a voice's first play under 3 ms
// including its load, a cached play under 50 us (both at the 90th
// percentile of the presses), every answer in the frame of its press.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/render/render_system.h"
#include "support/game_world.h"
#include "support/process.h"
#include "support/walk.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFirstBudgetUs = 3000, kCachedBudgetUs = 50;

/// Passes everything to the real device and notes when each clip started.
class TimingDevice : public engine::AudioDevice {
 public:
  struct Started {
    Clock::time_point at;
    uint64_t frame;
    std::string clip;
  };

  explicit TimingDevice(std::unique_ptr<engine::AudioDevice> inner) : _inner(std::move(inner)) {}

  engine::Voice Start(const engine::AudioClip& clip, float volume, bool loop) override {
    engine::Voice voice = _inner->Start(clip, volume, loop);
    starts.push_back({Clock::now(), engine::Engine::Current().GetClock().frame, clip.Name()});
    return voice;
  }
  void Stop(engine::Voice voice) override { _inner->Stop(voice); }
  void SetVolume(engine::Voice voice, float volume) override { _inner->SetVolume(voice, volume); }
  std::string Describe() const override { return _inner->Describe(); }

  std::vector<Started> starts;

 private:
  std::unique_ptr<engine::AudioDevice> _inner;
};

std::unique_ptr<engine::AudioDevice> OpenDevice(bool silent) {
  if (!silent) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    if (auto mixer = engine::SdlMixerDevice::Open(error)) return mixer;
    std::fprintf(stderr, "bench: no SDL_mixer output (%s); the silent device it is\n", error.c_str());
  }
  return std::make_unique<engine::SilentDevice>();
}

// One press, as numbers the child process hands back.
enum Field { kFirstPlay, kVoice, kSameFrame, kMicros, kFields };

std::vector<double> Presses(bool silent) {
  auto device = std::make_unique<TimingDevice>(OpenDevice(silent));
  TimingDevice& timing = *device;
  bench::GameWorld world({.audio = std::move(device)});
  world.Render()->SetDrawing(false);
  double length = 0;
  std::vector<engine::ScriptAction> actions = bench::Script(bench::EveryPanelInBothLanguages(&length));
  std::set<std::string> heard;
  std::vector<double> numbers;
  size_t next = 0;
  while (world.NextFrameTime() <= length) {
    bool press = false;
    while (next < actions.size() && actions[next].seconds <= world.NextFrameTime() + 1e-9) {
      press = press || actions[next].target.find("Panel/Button") != std::string::npos;
      world.Feed(actions[next++]);
    }
    const size_t before = timing.starts.size();
    Clock::time_point pressed = Clock::now();
    world.Frame();
    if (!press || timing.starts.size() == before) continue;
    // The press's answer: the first clip the frame started.
    const TimingDevice::Started& answer = timing.starts[before];
    bool first = heard.insert(answer.clip).second;
    numbers.insert(numbers.end(), {first ? 1.0 : 0.0, answer.clip.rfind("Voices/", 0) == 0 ? 1.0 : 0.0,
                                   answer.frame == world.Engine().GetClock().frame ? 1.0 : 0.0,
                                   std::chrono::duration<double, std::micro>(answer.at - pressed).count()});
    for (size_t i = before + 1; i < timing.starts.size(); ++i) heard.insert(timing.starts[i].clip);
  }
  return numbers;
}

struct Row {
  const char* name;
  bool voice, first;
  double budget;
};

}  // namespace

int main(int argc, char** argv) {
  bool silent = argc > 1 && std::string(argv[1]) == "--silent";
  if (argc > 2 || (argc == 2 && !silent)) {
    std::fprintf(stderr, "usage: %s [--silent]\n", argv[0]);
    return 2;
  }
  // The walk is played in five fresh processes; each press counts with the
  // median of its five times, so that another program's moment on the
  // processor doesn't pass for the game's.
  constexpr int kRuns = 5;
  std::vector<std::vector<double>> runs;
  for (int i = 0; i < kRuns; ++i) runs.push_back(bench::InChild([&] { return Presses(silent); }));
  std::vector<double> numbers = runs[0];
  for (size_t i = kMicros; i < numbers.size(); i += kFields) {
    std::vector<double> times;
    for (const std::vector<double>& run : runs) {
      if (run.size() == numbers.size()) times.push_back(run[i]);
    }
    std::sort(times.begin(), times.end());
    numbers[i] = times[times.size() / 2];
  }
  std::printf(
      "Press to sound: input event to the answering clip's start on the device, microseconds "
      "(each press the median of %d runs)\n",
      kRuns);
  std::printf("%-22s %6s %8s %8s %8s  %s\n", "presses", "count", "median", "p90", "max", "budget");
  bool met = true;
  const Row rows[] = {{"voice, first play", true, true, kFirstBudgetUs},
                      {"voice, cached", true, false, kCachedBudgetUs},
                      {"other clip, first play", false, true, 0},
                      {"other clip, cached", false, false, 0}};
  size_t sameFrame = 0, presses = numbers.size() / kFields;
  for (const Row& row : rows) {
    std::vector<double> micros;
    for (size_t i = 0; i + kFields <= numbers.size(); i += kFields) {
      if ((numbers[i + kVoice] != 0) == row.voice && (numbers[i + kFirstPlay] != 0) == row.first) {
        micros.push_back(numbers[i + kMicros]);
      }
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) continue;
    // Nine presses in ten, as a frame's budget holds at its 99th percentile:
    // the worst press moves with what else the machine is doing.
    bool within = row.budget == 0 || bench::Percentile(micros, 0.9) < row.budget;
    met = met && within;
    std::printf(
        "%-22s %6zu %8.0f %8.0f %8.0f  %s\n", row.name, micros.size(), bench::Percentile(micros, 0.5),
        bench::Percentile(micros, 0.9), micros.back(),
        row.budget == 0 ? "-" : (std::to_string(static_cast<int>(row.budget)) + (within ? " met" : " MISSED")).c_str());
  }
  for (size_t i = 0; i + kFields <= numbers.size(); i += kFields) sameFrame += numbers[i + kSameFrame] != 0;
  std::printf("answers started in the press's own frame (game time): %zu of %zu\n", sameFrame, presses);
  met = met && sameFrame == presses && presses > 0;
  std::printf("budgets (at p90; every answer in its frame): %s\n", met ? "met" : "MISSED");
  return met ? 0 : 1;
}
