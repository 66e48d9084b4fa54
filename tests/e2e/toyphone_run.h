// Runs the real toyphone program headless in a folder of its own, with a
// script of taps, and reads back what it wrote: the audio log, screenshots
// and its preferences. Runs of one object share the preferences, as two
// starts of the game on one machine do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

/// Game seconds at which the script presses play in the menu (its cover is
/// gone by then), and from which the game screen takes touches (its own
/// cover lifts a second after it opens).
constexpr double kPlay = 1.5;
constexpr double kPlayable = 4.0;
/// One frame of a headless run.
constexpr double kFrame = 1.0 / 60;

/// One line of the audio log.
struct AudioEvent {
  double time = 0;
  std::string event;  // start, stop or oneshot
  std::string source;
  std::string clip;
  float volume = 0;
};

/// A screenshot's pixel.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

/// A screenshot's pixels, RGBA, row by row from the top left.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Rgb At(int x, int y) const {
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

class ToyphoneRun {
 public:
  /// Makes the run's folder, unique even for several runs in one test.
  ToyphoneRun();
  /// Removes the folder with everything in it.
  ~ToyphoneRun();
  ToyphoneRun(const ToyphoneRun&) = delete;
  ToyphoneRun& operator=(const ToyphoneRun&) = delete;

  /// Runs `seconds` of game time with the script lines ("4 tap ArrowRight")
  /// and the system language `lang`, saving a screenshot named `name.png`
  /// at each (time, name). Returns the exit status; the run's output is
  /// then readable below.
  int Run(const std::vector<std::string>& script, double seconds, const std::string& lang = "en",
          const std::vector<std::pair<double, std::string>>& screenshots = {});
  /// Options added to every later run ("--lock", "--mute").
  void SetOptions(std::vector<std::string> options) { _options = std::move(options); }

  const std::vector<AudioEvent>& Audio() const { return _audio; }
  /// Start times of `clip` (on any source), in order.
  std::vector<double> Starts(const std::string& clip) const;
  /// The first start of `clip` at or after `after`.
  std::optional<double> FirstStart(const std::string& clip, double after = 0) const;
  /// The first start of any clip under `prefix` ("Voices/") at or after `after`.
  std::optional<AudioEvent> FirstStartUnder(const std::string& prefix, double after = 0) const;
  /// The time the game screen started: its starting level's music begins.
  double GameStart() const;

  /// A screenshot's pixel at view coordinates; nullopt when it wasn't written.
  std::optional<Rgb> Pixel(const std::string& screenshot, int x, int y) const;
  /// A screenshot's pixels at each of the points, read from one decoding of it.
  std::vector<std::optional<Rgb>> Pixels(const std::string& screenshot,
                                         const std::vector<std::pair<int, int>>& points) const;
  /// The whole screenshot; nullopt when it wasn't written.
  std::optional<Picture> Read(const std::string& screenshot) const;
  bool HasScreenshot(const std::string& screenshot) const;
  /// The preferences file's text ("" when there is none).
  std::string Preferences() const;
  /// What the program wrote to stderr.
  std::string Errors() const;

 private:
  std::filesystem::path Shot(const std::string& name) const { return _folder / (name + ".png"); }

  std::filesystem::path _folder;
  std::vector<std::string> _options;
  std::vector<AudioEvent> _audio;
};

/// A script line: `action` ("tap ArrowRight") at `seconds` of game time.
std::string At(double seconds, const std::string& action);

/// The script lines that go from the menu to the game screen's panel
/// `panel` (0 to 4, carousel order) through the right arrow; returns the
/// game time from which that panel takes presses.
double GoToPanel(int panel, std::vector<std::string>& script);

/// The length in seconds of a built clip ("Voices/ENG/05").
double ClipLength(const std::string& clip);

}  // namespace e2e
