// Frame cost of the real game in its busiest states: the scene files and
// resources of the build, driven by taps as a script drives them. Each
// state is measured over 3,000 frames twice, each time in a fresh process:
// with the render system's drawing off (game logic and engine update, the
// whole RunFrame) and on (the Render phase alone, 720 x 1280 in software).
//
//   build/bench/bench_game_frame [--frames N] [--state NAME] [--script NAME]
//
// --script prints a state's taps in the toyphone script format, so the same
// run can be watched: toyphone --headless --script FILE --screenshot ...
// Exits 1 when a budget is missed: logic under 0.5 ms and render under 8 ms
// at the 99th percentile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "support/game_world.h"
#include "support/process.h"
#include "support/walk.h"

namespace {

using bench::At;
using bench::Tap;
using Clock = std::chrono::steady_clock;

constexpr double kLogicBudgetUs = 500;
constexpr double kRenderBudgetUs = 8000;

struct State {
  const char* name;
  const char* what;
  double from;         // game seconds at which its measured frames begin
  std::string script;  // toyphone script lines
};

// The menu's play button; the game screen takes presses from 4 s, on the
// instrument panel; an arrow holds presses off for a second.
constexpr double kPlay = 1.5, kPlayable = 4.0, kArrow = 1.2;
// Long enough for any state's frames.
constexpr double kUntil = 400;

std::vector<State> States() {
  std::vector<State> states;
  std::string dance = At(kPlay, "tap PlayButton");
  // A dance tune lasts 12 to 13.5 s; the next dance starts before it ends.
  for (int i = 0; kPlayable + 11.5 * i < kUntil; ++i) {
    dance += At(kPlayable + 11.5 * i, Tap(game::kInstrumentPanel, 9 + i % 3));
  }
  states.push_back({"dance", "full dance: speaker boxes, stage show, confetti", kPlayable, dance});

  const double numbers = kPlayable + 2 * kArrow;
  std::string balls =
      At(kPlay, "tap PlayButton") + At(kPlayable, "tap ArrowRight") + At(kPlayable + kArrow, "tap ArrowRight");
  // Nine balls drop 0.35 s apart; the next nine follow the last.
  for (int i = 0; numbers + 3.5 * i < kUntil; ++i) balls += At(numbers + 3.5 * i, Tap(game::kNumberPanel, 8));
  states.push_back({"balls", "nine balls falling again and again, the cheerleader's poses", numbers, balls});

  const double colours = kPlayable + kArrow;
  std::string rainbow =
      At(kPlay, "tap PlayButton") + At(kPlayable, "tap ArrowRight") + At(colours, Tap(game::kColorPanel, 9));
  states.push_back({"rainbow", "the rainbow out, its sparkles, clouds drifting", colours, rainbow});

  // From the numbers: nine balls, left to the rainbow while they fall, left
  // to a full dance while the last ones fall, and back, as fast as presses
  // are taken.
  std::string session =
      At(kPlay, "tap PlayButton") + At(kPlayable, "tap ArrowRight") + At(kPlayable + kArrow, "tap ArrowRight");
  constexpr double kCycle = 11.6;
  for (double t = numbers; t < kUntil; t += kCycle) {
    session += At(t, Tap(game::kNumberPanel, 8)) + At(t + 1.05, "tap ArrowLeft") +
               At(t + 2.1, Tap(game::kColorPanel, 9)) + At(t + 3.15, "tap ArrowLeft") +
               At(t + 4.2, Tap(game::kInstrumentPanel, 9)) + At(t + 9.2, "tap ArrowRight") +
               At(t + 10.4, "tap ArrowRight");
  }
  states.push_back({"session", "all of it in turn: balls, rainbow with balls, dance with balls", numbers, session});
  return states;
}

/// Notes the moment a phase of the frame is reached.
class Stamp : public engine::System {
 public:
  explicit Stamp(Clock::time_point& into) : _into(into) {}
  void Step() override { _into = Clock::now(); }

 private:
  Clock::time_point& _into;
};

/// Microseconds of each of `frames` frames from the state's start: the
/// whole RunFrame with drawing off, or the Render phase with drawing on.
std::vector<double> Measure(const State& state, int frames, bool drawing) {
  return bench::InChild([&] {
    bench::GameWorld world;
    Clock::time_point renderFrom, renderTo;
    // Added after the render system's own steps, so they run right after
    // visibility and right after drawing.
    world.Engine().AddSystem(engine::Phase::Visibility, std::make_unique<Stamp>(renderFrom));
    world.Engine().AddSystem(engine::Phase::Render, std::make_unique<Stamp>(renderTo));
    world.Render()->SetDrawing(drawing);
    std::vector<engine::ScriptAction> actions = bench::Script(state.script);
    size_t next = 0;
    world.RunUntil(state.from - bench::kFrame / 2, actions, next);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      while (next < actions.size() && actions[next].seconds <= world.NextFrameTime() + 1e-9)
        world.Feed(actions[next++]);
      Clock::time_point start = Clock::now();
      world.Frame();
      Clock::time_point end = Clock::now();
      micros.push_back(
          std::chrono::duration<double, std::micro>(drawing ? renderTo - renderFrom : end - start).count());
    }
    return micros;
  });
}

struct Figures {
  double median, p99, max;
};

Figures Summarise(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  return {bench::Percentile(micros, 0.5), bench::Percentile(micros, 0.99), micros.back()};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 3000;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--state" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--script" && i + 1 < argc) {
      for (const State& s : States()) {
        if (s.name == std::string(argv[i + 1])) std::fputs(s.script.c_str(), stdout);
      }
      return 0;
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--state NAME] [--script NAME]\n", argv[0]);
      return 2;
    }
  }
  std::printf("Frame cost over %d frames of 1/60 s, microseconds (resources: %s)\n", frames,
              bench::ResourceFolder().c_str());
  std::printf("%-8s  %-26s  %-26s  %s\n", "state", "logic+engine p50 / p99 / max", "render p50 / p99 / max", "what");
  bool met = true;
  for (const State& state : States()) {
    if (!only.empty() && only != state.name) continue;
    Figures logic = Summarise(Measure(state, frames, false));
    Figures render = Summarise(Measure(state, frames, true));
    std::printf("%-8s  %7.0f / %7.0f / %7.0f   %7.0f / %7.0f / %7.0f   %s\n", state.name, logic.median, logic.p99,
                logic.max, render.median, render.p99, render.max, state.what);
    std::fflush(stdout);
    met = met && logic.p99 < kLogicBudgetUs && render.p99 < kRenderBudgetUs;
  }
  std::printf("budgets at p99: logic+engine < %.0f us, render < %.0f us: %s\n", kLogicBudgetUs, kRenderBudgetUs,
              met ? "met" : "MISSED");
  return met ? 0 : 1;
}
