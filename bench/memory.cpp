// Peak resident memory of the real program after visiting every panel in
// both languages: toyphone --headless plays the walk (every button of each
// of the five panels twice, the settings panel switching the language, the
// same again) and draws its last frame; the kernel reports the peak.
//
//   build/bench/bench_memory [--print-script]
//
// Exits 1 when the peak reaches the budget of 120 MB.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"
#include "support/walk.h"

namespace {

constexpr double kBudgetMiB = 120;

}  // namespace

int main(int argc, char** argv) {
  double length = 0;
  const std::string script = bench::EveryPanelInBothLanguages(&length);
  if (argc == 2 && std::string(argv[1]) == "--print-script") {
    std::fputs(script.c_str(), stdout);
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--print-script]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "toyphone_bench_memory";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "walk.txt") << script;
  const std::string end = std::to_string(length);
  bench::Started child = bench::StartToyphone({"--headless", "--script", (folder / "walk.txt").string(), "--seconds",
                                               end, "--screenshot", end + "=" + (folder / "last.png").string(),
                                               "--prefs-dir", (folder / "prefs").string(), "--lang", "en"});
  bench::Finished finished = bench::Wait(child);
  const bool drawn = std::filesystem::exists(folder / "last.png");
  std::filesystem::remove_all(folder);
  if (finished.status != 0 || !drawn) {
    std::fprintf(stderr, "bench: toyphone failed on the walk (status %d)\n", finished.status);
    return 2;
  }
  const double peak = finished.peakResidentKiB / 1024.0;
  const bool met = peak < kBudgetMiB;
  std::printf(
      "Peak resident memory after every panel in both languages (%.0f s of play, headless): %.1f MiB, "
      "budget %.0f MiB: %s\n",
      length, peak, kBudgetMiB, met ? "met" : "MISSED");
  return met ? 0 : 1;
}
