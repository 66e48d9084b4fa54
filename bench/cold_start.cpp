// Cold start of the real program: from the fork of a toyphone process to
// the first frame of the menu it shows (marked by the preloaded probe: the
// first SDL_RenderPresent in a window, the screenshot of frame 0 headless),
// headless and, when $DISPLAY is set, in a window; then, in one process,
// the work from the menu's play press to the first frame of the game screen.
//
//   build/bench/bench_cold_start [--runs N]
//
// Windowed needs a display: xvfb-run -a build/bench/bench_cold_start.
// Exits 1 when the headless start misses its budget of 300 ms (median).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "support/game_world.h"
#include "support/process.h"
#include "support/walk.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kHeadlessBudgetMs = 300;

/// Milliseconds from the fork to the probe's mark; negative when no frame
/// was marked.
double StartToFirstFrame(bool headless, const std::string& folder) {
  std::vector<std::string> args{"--prefs-dir", folder + "/prefs"};
  if (headless) {
    args.insert(args.end(), {"--headless", "--seconds", "0.001", "--screenshot", "0=" + folder + "/first.png"});
  } else {
    args.insert(args.end(), {"--windowed", "--no-lock", "--seconds", "0.3"});
  }
  bench::Started child = bench::StartToyphone(args, {std::string("LD_PRELOAD=") + TOYPHONE_BENCH_PROBE});
  std::string line;
  char c;
  while (read(child.readEnd, &c, 1) == 1 && c != '\n') line += c;
  bench::Finished finished = bench::Wait(child);
  if (line.empty() || finished.status != 0) return -1;
  Clock::time_point mark{std::chrono::nanoseconds(std::atoll(line.c_str()))};
  return bench::Seconds(child.at, mark) * 1000;
}

struct Figures {
  double median = -1, max = -1;
};

Figures Starts(bool headless, int runs) {
  std::string folder = (std::filesystem::temp_directory_path() / "toyphone_bench_start").string();
  std::filesystem::create_directories(folder);
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(folder + "/prefs");
    double run = StartToFirstFrame(headless, folder);
    if (run < 0) return {};
    ms.push_back(run);
  }
  std::filesystem::remove_all(folder);
  std::sort(ms.begin(), ms.end());
  return {bench::Percentile(ms, 0.5), ms.back()};
}

/// From the play press to the game screen's first frame, drawn: the wall
/// time of all frames in between (run back to back, so it is their work
/// alone), the longest of them, and the game time it took.
std::vector<double> MenuToGame() {
  return bench::InChild([] {
    bench::GameWorld world;
    std::vector<engine::ScriptAction> play = bench::Script(bench::At(1.5, "tap PlayButton"));
    size_t next = 0;
    world.RunUntil(1.5 - bench::kFrame / 2, play, next);
    const double pressedAt = world.NextFrameTime();
    world.Feed(play[next]);
    double work = 0, longest = 0;
    bool shown = false;
    while (!shown) {
      shown = world.OnGameScreen();  // this frame is the game screen's first
      Clock::time_point start = Clock::now();
      world.Frame();
      double seconds = bench::Seconds(start, Clock::now());
      work += seconds;
      longest = std::max(longest, seconds);
      if (world.NextFrameTime() > 30) std::exit(2);
    }
    return std::vector<double>{work * 1000, longest * 1000, world.NextFrameTime() - bench::kFrame - pressedAt};
  });
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  if (argc == 3 && std::string(argv[1]) == "--runs") {
    runs = std::max(1, std::atoi(argv[2]));
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
    return 2;
  }
  std::printf("Cold start, process fork to the menu's first frame, over %d runs (ms)\n", runs);
  Figures headless = Starts(true, runs);
  bool met = headless.median >= 0 && headless.median < kHeadlessBudgetMs;
  std::printf("headless: median %6.1f  max %6.1f   budget %.0f: %s\n", headless.median, headless.max, kHeadlessBudgetMs,
              met ? "met" : "MISSED");
  if (std::getenv("DISPLAY")) {
    Figures windowed = Starts(false, runs);
    std::printf("windowed: median %6.1f  max %6.1f   (display %s)\n", windowed.median, windowed.max,
                std::getenv("DISPLAY"));
  } else {
    std::printf("windowed: not measured, no $DISPLAY (run under xvfb-run -a)\n");
  }
  std::vector<std::vector<double>> loads;
  for (int i = 0; i < 5; ++i) loads.push_back(MenuToGame());
  std::sort(loads.begin(), loads.end());
  const std::vector<double>& median = loads[loads.size() / 2];
  std::printf(
      "menu to the first game frame after the play press: %.1f ms of work in all frames, the longest frame "
      "%.1f ms, %.3f s of game time (the play sound lasts it; median of 5)\n",
      median[0], median[1], median[2]);
  return met ? 0 : 1;
}
