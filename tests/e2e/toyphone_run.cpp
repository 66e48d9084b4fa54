#include "e2e/toyphone_run.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "support/temp_folder.h"

extern char** environ;

namespace e2e {
namespace {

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

/// Starts the program with `args`, its output going to files; its process id, or -1.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0 ? pid : -1;
}

/// Runs the program with `args`, its output going to files; the exit status.
int Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
  const pid_t pid = Start(args, out, err);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Format(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

ToyphoneRun::ToyphoneRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "toyphone-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a folder for a run");
  _folder = pattern;
}

ToyphoneRun::~ToyphoneRun() {
  std::error_code error;
  std::filesystem::remove_all(_folder, error);
}

std::vector<std::string> ToyphoneRun::Arguments(const std::vector<std::string>& script, double seconds,
                                                const std::string& lang,
                                                const std::vector<std::pair<double, std::string>>& screenshots) const {
  const std::filesystem::path& folder = _folder;
  {
    std::ofstream lines(folder / "script.txt");
    for (const std::string& line : script) lines << line << "\n";
  }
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
    args.push_back(Format(at) + "=" + Shot(name).string());
  }
  return args;
}

int ToyphoneRun::Run(const std::vector<std::string>& script, double seconds, const std::string& lang,
                     const std::vector<std::pair<double, std::string>>& screenshots) {
  int status = Spawn(Arguments(script, seconds, lang, screenshots), _folder / "stdout.txt", _folder / "stderr.txt");
  _audio = ReadAudioLog(_folder / "audio.tsv");
  return status;
}

bool ToyphoneRun::RunAndKillAt(const std::vector<std::string>& script, double at, const std::string& lang) {
  constexpr double kLongestRun = 1000000;
  constexpr int kGiveUpMilliseconds = 120000;  // a safety net only: the screenshot comes in a second or two
  const std::string shot = "killed";
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, _folder.c_str(), IN_CLOSE_WRITE) < 0) return false;
  const pid_t pid =
      Start(Arguments(script, kLongestRun, lang, {{at, shot}}), _folder / "stdout.txt", _folder / "stderr.txt");
  bool shown = false;
  alignas(inotify_event) char events[4096];
  pollfd waiting{watch, POLLIN, 0};
  while (pid > 0 && !shown && poll(&waiting, 1, kGiveUpMilliseconds) > 0) {
    const ssize_t length = read(watch, events, sizeof events);
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
      shown = shown || (event->len > 0 && std::string(event->name) == shot + ".png");
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  if (pid < 0) return false;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return shown && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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
    if (time >= after - 1e-6) return time;
  }
  return std::nullopt;
}

std::optional<AudioEvent> ToyphoneRun::FirstStartUnder(const std::string& prefix, double after) const {
  for (const AudioEvent& e : _audio) {
    if (e.event == "start" && e.clip.starts_with(prefix) && e.time >= after - 1e-6) return e;
  }
  return std::nullopt;
}

double ToyphoneRun::GameStart() const { return FirstStart("music/Level_instrument").value_or(-1); }

bool ToyphoneRun::HasScreenshot(const std::string& screenshot) const {
  return std::filesystem::exists(Shot(screenshot));
}

std::optional<Rgb> ToyphoneRun::Pixel(const std::string& screenshot, int x, int y) const {
  return Pixels(screenshot, {{x, y}})[0];
}

std::vector<std::optional<Rgb>> ToyphoneRun::Pixels(const std::string& screenshot,
                                                    const std::vector<std::pair<int, int>>& points) const {
  std::vector<std::optional<Rgb>> pixels(points.size());
  SDL_Surface* loaded = IMG_Load(Shot(screenshot).c_str());
  if (!loaded) return pixels;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return pixels;
  for (size_t i = 0; i < points.size(); ++i) {
    auto [x, y] = points[i];
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
      const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
      pixels[i] = Rgb{p[0], p[1], p[2]};
    }
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

std::string ToyphoneRun::Preferences() const { return test::ReadFile(_folder / "prefs" / "prefs.json"); }

std::string ToyphoneRun::Errors() const { return test::ReadFile(_folder / "stderr.txt"); }

std::string At(double seconds, const std::string& action) { return Format(seconds) + " " + action; }

double GoToPanel(int panel, std::vector<std::string>& script) {
  // An arrow press holds every press off for a second; the slide takes half.
  constexpr double kBetweenArrows = 1.2;
  script.push_back(At(kPlay, "tap PlayButton"));
  double at = kPlayable;
  for (int i = 0; i < panel; ++i, at += kBetweenArrows) script.push_back(At(at, "tap ArrowRight"));
  return at;
}

double ClipLength(const std::string& clip) {
  engine::SetResourceRoot(TOYPHONE_RESOURCES);
  std::shared_ptr<engine::AudioClip> loaded = engine::AudioClip::Load(clip);
  return loaded ? loaded->Length() : -1;
}

}  // namespace e2e
