// The toyphone program's command line: what a run should do, read from
// argv, with one line naming the first option that is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/parsed.h"

namespace engine {

/// A picture of the frame at a moment of game time (--screenshot 12.5=colour.png).
struct ScreenshotRequest {
  double seconds = 0;
  std::filesystem::path file;
};

struct AppOptions {
  bool headless = false;                       // software renderer, silent audio, fixed 1/60 s frames
  bool keptPicture = false;                    // headless: draw as a window does (see RunHeadless)
  int windowWidth = 0, windowHeight = 0;       // headless: draw as into a window this size; 0: the view's
  std::optional<double> seconds;               // game seconds to run, then exit with 0
  std::filesystem::path script;                // empty: no script
  std::vector<ScreenshotRequest> screenshots;  // in the order given
  std::filesystem::path audioLog;              // empty: no audio log
  std::filesystem::path prefsDir;              // empty: the platform's per-user folder
  std::string language;                        // empty: the desktop's language
  std::optional<uint64_t> seed;
  std::optional<bool> fullscreen;  // --fullscreen / --windowed, the last one given wins
  std::optional<bool> lock;        // --lock / --no-lock; unset: on in full screen
  bool mute = false;
  bool hideCursor = false;
  bool verbose = false;             // debug lines (every note played) on stderr too
  std::optional<int> monkey;        // random taps to make
  std::filesystem::path resources;  // empty: the usual resource root
  bool help = false;
  bool version = false;
};

/// Reads the options (argv[0] is the program). Values follow their option
/// ("--seconds 20") or an equals sign ("--seconds=20"). The error names the
/// option and what is wrong with it.
Parsed<AppOptions> ParseOptions(int argc, const char* const* argv);

/// The --help text: a usage line under the program's name and what the game
/// is (`about`, a line), one line per option under headings, how to leave
/// the toddler lock, and the game's closing words (`more`, lines).
std::string HelpText(const std::string& about = "", const std::string& more = "");

/// Whether the toddler lock is on: as asked, else in a full-screen window.
bool WantsLock(const AppOptions& options);

}  // namespace engine
