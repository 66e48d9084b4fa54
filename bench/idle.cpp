// Idle cost of the windowed game: CPU time of a toyphone window that nobody
// touches for 30 s, as a share of one core, on the menu and on the game
// screen (reached by a click on the menu's play button through the X
// server), with the peak resident memory of each run. Every figure is the
// whole process's, all its threads (a GL driver's rasteriser among them,
// when one draws); the main thread's share stands beside it.
//
//   xvfb-run -a build/bench/bench_idle [--seconds N]
//
// Needs a display and xdotool. Exits 1 when a share reaches the budget of
// 10% of a core. tools/measure/peers.sh measures the same beside other
// children's programs.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/render/view_fit.h"
#include "engine/ui/input_router.h"
#include "support/game_world.h"
#include "support/process.h"

namespace {

constexpr double kBudgetShare = 0.10;
constexpr double kSettleSeconds = 3;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

/// Clicks the play button of the toyphone window of `pid`; false when the
/// window can't be found.
bool ClickPlay(pid_t pid) {
  std::vector<double> view = bench::InChild([] {
    bench::GameWorld world;
    // Where the button rests once the menu's cover has lifted.
    std::vector<engine::ScriptAction> none;
    size_t next = 0;
    world.RunUntil(1.5, none, next);
    std::optional<engine::Vector2> at = engine::CurrentInputRouter()->FindTapPoint("PlayButton");
    return at ? std::vector<double>{at->x, at->y} : std::vector<double>{};
  });
  std::string window = Output("xdotool search --sync --onlyvisible --pid " + std::to_string(pid) + " | head -1");
  if (view.size() != 2 || window.empty()) return false;
  window.pop_back();
  std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + window));
  int width = 0, height = 0;
  for (std::string line; std::getline(geometry, line);) {
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  engine::Vector2 at = engine::ViewFit::For(engine::FitMode::Letterbox, width, height)
                           .ViewToWindow({static_cast<float>(view[0]), static_cast<float>(view[1])});
  return std::system(("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                      std::to_string(static_cast<int>(at.y)) + " click 1")
                         .c_str()) == 0;
}

struct Idle {
  double share = -1;  // of one core, the whole process
  double main = 0;    // of one core, its main thread alone
  double peakMiB = 0;
};

Idle Measure(bool gameScreen, double seconds) {
  const std::string prefs = (std::filesystem::temp_directory_path() / "toyphone_bench_idle").string();
  std::filesystem::remove_all(prefs);
  bench::Started child = bench::StartToyphone({"--windowed", "--no-lock", "--prefs-dir", prefs});
  auto sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
  sleep(kSettleSeconds);
  Idle idle;
  if (!gameScreen || ClickPlay(child.pid)) {
    if (gameScreen) sleep(kSettleSeconds);
    const bench::Cpu from = bench::CpuOf(child.pid);
    const auto start = std::chrono::steady_clock::now();
    sleep(seconds);
    const bench::Cpu to = bench::CpuOf(child.pid);
    const double wall = bench::Seconds(start, std::chrono::steady_clock::now());
    idle.share = (to.all - from.all) / wall;
    idle.main = (to.main - from.main) / wall;
    idle.peakMiB = bench::PeakResidentKiB(child.pid) / 1024.0;
  }
  kill(child.pid, SIGTERM);
  bench::Wait(child);
  std::filesystem::remove_all(prefs);
  return idle;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30;
  if (argc == 3 && std::string(argv[1]) == "--seconds") {
    seconds = std::atof(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--seconds N]\n", argv[0]);
    return 2;
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench: needs a display: xvfb-run -a %s\n", argv[0]);
    return 2;
  }
  std::printf("Idle windowed game, nobody touching it for %.0f s (display %s)\n", seconds, std::getenv("DISPLAY"));
  bool met = true;
  for (bool gameScreen : {false, true}) {
    Idle idle = Measure(gameScreen, seconds);
    const char* where = gameScreen ? "game screen" : "menu";
    if (idle.share < 0) {
      std::printf("%-11s: not measured (no window to click; is xdotool installed?)\n", where);
      met = false;
      continue;
    }
    const bool within = idle.share < kBudgetShare;
    met = met && within;
    std::printf(
        "%-11s: %5.1f%% of a core, the whole process (budget %.0f%%: %s); main thread alone %5.1f%%; "
        "peak resident %.1f MiB\n",
        where, idle.share * 100, kBudgetShare * 100, within ? "met" : "MISSED", idle.main * 100, idle.peakMiB);
  }
  return met ? 0 : 1;
}
