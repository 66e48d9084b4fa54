/*
 * Each run writes its script into the object's folder, starts the built program on it and waits
 * for it to end. The audio log is then parsed into memory, where the queries about starts look;
 * screenshots, preferences and error text stay on disk and are read when asked for. Every answer
 * is about what the folder or the parsed log holds at that moment, so Run comes before the
 * queries, and a later Run replaces the parsed log.
 */
#include "e2e/toyphone_run.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "support/temp_folder.h"

extern char** environ;

namespace e2e {
namespace {

// Each line holds five tab-separated columns: time, event, source, clip and volume. A log that
// can't be opened gives an empty list, since both getline calls just fail; a line whose time or
// volume isn't a number makes stod or stof throw.
std::vector<AudioEvent> ReadAudioLog(const std::filesystem::path& file) {
  std::vector<AudioEvent> events;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    AudioEvent e;
    std::string time, volume;
    std::getline(fields, time, '\t');
    std::getline(fields, e.event, '\t');
    std::getline(fields, e.source, '\t');
    std::getline(fields, e.clip, '\t');
    std::getline(fields, volume, '\t');
    e.time = std::stod(time);
    e.volume = std::stof(volume);
    events.push_back(e);
  }
  return events;
}

/// Runs the program with `args`, its output going to files; the exit status.
int Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<char*> argv;
  // posix_spawn wants char* pointers ended by a null one. They point into the strings of `args`,
  // which must stay unchanged until the spawn.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptors 1 and 2 are opened in the child alone, so the test's own output stays where it
  // was. O_TRUNC drops what an earlier run in the same folder printed.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // Unlike posix_spawnp, this doesn't search PATH: argv[0] has to be a path to the program.
  int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  // Blocks until the program has ended, so its files are complete when the caller reads them.
  waitpid(pid, &status, 0);
  // A program ended by a signal gives -1, the same as one that couldn't be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A stream's default precision keeps six significant digits and drops trailing zeros: 4.0 becomes
// "4", 5.2 stays "5.2" and 1.0 / 60 becomes "0.0166667".
std::string Format(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

ToyphoneRun::ToyphoneRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "toyphone-e2e-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so `pattern` must be writable and holds the real name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a folder for a run");
  _folder = pattern;
}

ToyphoneRun::~ToyphoneRun() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor
  // mustn't do.
  std::error_code error;
  std::filesystem::remove_all(_folder, error);
}

int ToyphoneRun::Run(const std::vector<std::string>& script, double seconds, const std::string& lang,
                     const std::vector<std::pair<double, std::string>>& screenshots) {
  const std::filesystem::path& folder = _folder;
  {
    // The inner block closes the stream, and so flushes the script to disk, before the program
    // starts and reads it.
    std::ofstream lines(folder / "script.txt");
    for (const std::string& line : script) lines << line << "\n";
  }
  // A picture left by an earlier run under the same name would otherwise pass for this run's.
  for (const auto& [at, name] : screenshots) std::filesystem::remove(Shot(name));
  std::vector<std::string> args = {TOYPHONE_BINARY, "--headless",
                                   "--resources",   TOYPHONE_RESOURCES,
                                   "--seconds",     Format(seconds),
                                   "--script",      (folder / "script.txt").string(),
                                   "--audio-log",   (folder / "audio.tsv").string(),
                                   "--prefs-dir",   (folder / "prefs").string(),
                                   "--lang",        lang};
  args.insert(args.end(), _options.begin(), _options.end());
  for (const auto& [at, name] : screenshots) {
    args.push_back("--screenshot");
    // For a shot "menu" at 4.5 seconds the argument is "4.5=", then the folder's path and
    // "menu.png".
    args.push_back(Format(at) + "=" + Shot(name).string());
  }
  int status = Spawn(args, folder / "stdout.txt", folder / "stderr.txt");
  _audio = ReadAudioLog(folder / "audio.tsv");
  return status;
}

std::vector<double> ToyphoneRun::Starts(const std::string& clip) const {
  std::vector<double> times;
  for (const AudioEvent& e : _audio) {
    if (e.event == "start" && e.clip == clip) times.push_back(e.time);
  }
  return times;
}

std::optional<double> ToyphoneRun::FirstStart(const std::string& clip, double after) const {
  for (double time : Starts(clip)) {
    // The millionth of a second of slack keeps a start whose time differs from `after` by rounding
    // alone.
    if (time >= after - 1e-6) return time;
  }
  return std::nullopt;
}

// The whole event comes back, not just its time, because a prefix leaves open which clip it was.
std::optional<AudioEvent> ToyphoneRun::FirstStartUnder(const std::string& prefix, double after) const {
  for (const AudioEvent& e : _audio) {
    if (e.event == "start" && e.clip.starts_with(prefix) && e.time >= after - 1e-6) return e;
  }
  return std::nullopt;
}

// -1 stands for a game screen that never started, as no start has a negative time.
double ToyphoneRun::GameStart() const { return FirstStart("music/Level_instrument").value_or(-1); }

bool ToyphoneRun::HasScreenshot(const std::string& screenshot) const {
  return std::filesystem::exists(Shot(screenshot));
}

std::optional<Rgb> ToyphoneRun::Pixel(const std::string& screenshot, int x, int y) const {
  // Pixels gives one entry for each point even without a picture, so the first entry exists.
  return Pixels(screenshot, {{x, y}})[0];
}

std::vector<std::optional<Rgb>> ToyphoneRun::Pixels(const std::string& screenshot,
                                                    const std::vector<std::pair<int, int>>& points) const {
  std::vector<std::optional<Rgb>> pixels(points.size());
  const std::optional<Picture> picture = Read(screenshot);
  if (!picture) return pixels;
  for (size_t i = 0; i < points.size(); ++i) {
    auto [x, y] = points[i];
    // Picture::At doesn't check its range, so points outside are left as nullopt here.
    if (x >= 0 && y >= 0 && x < picture->width && y < picture->height) pixels[i] = picture->At(x, y);
  }
  return pixels;
}

std::optional<Picture> ToyphoneRun::Read(const std::string& screenshot) const {
  SDL_Surface* loaded = IMG_Load(Shot(screenshot).c_str());
  if (!loaded) return std::nullopt;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, the order Picture::At
  // reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Picture picture{rgba->w, rgba->h, {}};
  for (int y = 0; y < rgba->h; ++y) {
    // A surface's rows may be padded, so each starts `pitch` bytes after the last, while only
    // width * 4 bytes are copied.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    picture.rgba.insert(picture.rgba.end(), row, row + static_cast<ptrdiff_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

std::string ToyphoneRun::Preferences() const { return test::ReadFile(_folder / "prefs" / "prefs.json"); }

std::string ToyphoneRun::Errors() const { return test::ReadFile(_folder / "stderr.txt"); }

std::string At(double seconds, const std::string& action) { return Format(seconds) + " " + action; }

// The lines are appended to `script`. For panel 2 the arrows are pressed at 4 and 5.2 and the
// result is 6.4; for panel 0 there is no arrow and the result is 4.
double GoToPanel(int panel, std::vector<std::string>& script) {
  // An arrow press holds every press off for a second; the slide takes half.
  constexpr double kBetweenArrows = 1.2;
  script.push_back(At(kPlay, "tap PlayButton"));
  double at = kPlayable;
  for (int i = 0; i < panel; ++i, at += kBetweenArrows) script.push_back(At(at, "tap ArrowRight"));
  return at;
}

double ClipLength(const std::string& clip) {
  // The clip is loaded in the test's own process, which needs its resource root set first; the
  // spawned program gets its root as an argument.
  engine::SetResourceRoot(TOYPHONE_RESOURCES);
  std::shared_ptr<engine::AudioClip> loaded = engine::AudioClip::Load(clip);
  return loaded ? loaded->Length() : -1;
}

}  // namespace e2e
