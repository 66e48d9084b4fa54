// ToyPhone beside programs a family computer may already run for a child
// (Tux Paint, bambam) and a bare SDL2 window, one after the other in one
// run, on one X server and one sound server: the first window, the peak
// resident memory and the idle CPU of each whole process (every thread, the
// GL driver's too; the main thread and SDL's sound thread alone beside it),
// and the time from a press injected into the window (XTest) to the sound at
// the sound server's output (its monitor recorded, the onset found in the
// recording).
//
//   tools/measure/peers.sh       (sets up Xvfb and a sound server, builds, runs this)
//   build/bench/bench_peers [--presses N] [--idle-seconds S] [--starts N] [--server-log FILE]
//
// The budgets are ratios to the peers of the same run. Exits 1 when one is
// missed, 2 when something can't be measured.
#include <poll.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/render/view_fit.h"
#include "engine/ui/input_router.h"
#include "support/game_world.h"
#include "support/process.h"

// Xlib's macros (None, Status) would rename the engine's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kPressSlackMs = 15;
constexpr double kCpuRatio = 2, kStartRatio = 1.2;
// Full screen, the way the desktop's menu starts the game: its idle cost beside Tux Paint's full screen,
// each program left alone first as long as Tux Paint takes to be done with its splash screen and its first
// picture, so that both are measured settled.
constexpr double kFullScreenCpuRatio = 1.5;
constexpr double kFullScreenSettleSeconds = 12;
// The toy at rest takes next to nothing, whatever the peers take.
constexpr double kRestingShare = 0.003;
constexpr double kRestAfterMinutes = 1;
constexpr int kRecordRate = 48000;
// An onset is the first sample this loud (about -34 dB of full scale).
constexpr int kLoud = 650;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(2);
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double SecondsOf(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// --- the process, as /proc tells it ---------------------------------------

/// Ends a measured program: asked first, killed when it lingers (a paint
/// program asks whether to save).
void Stop(bench::Started& child) {
  kill(child.pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 40; ++i, Sleep(0.05)) {
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) break;
    if (i == 39) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
    }
  }
  if (child.readEnd >= 0) close(child.readEnd);
  child.readEnd = -1;
}

// --- the X server ----------------------------------------------------------

struct Area {
  int x = 0, y = 0, width = 0, height = 0;  // on the root window
};

class Desktop {
 public:
  Desktop() : _display(XOpenDisplay(nullptr)) {
    // Windows come and go while the tree is walked (a splash screen, a
    // program that ends): a request about one gone fails, and the walk goes on.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int ignored = 0;
    if (!_display || !XTestQueryExtension(_display, &ignored, &ignored, &ignored, &ignored)) {
      Fail("needs an X display with the XTest extension (tools/measure/peers.sh starts one)");
    }
  }
  ~Desktop() { XCloseDisplay(_display); }

  /// The shown window of process `pid` on the root window, waiting up to `seconds` for it.
  std::optional<Area> WindowOf(pid_t pid, double seconds) {
    const Atom pidAtom = XInternAtom(_display, "_NET_WM_PID", False);
    for (auto until = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < until; Sleep(0.05)) {
      if (std::optional<Area> found = FindUnder(DefaultRootWindow(_display), pid, pidAtom, 2)) return found;
    }
    return std::nullopt;
  }

  /// Moves the pointer to (x, y) of the root window and lets it settle.
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(_display, -1, x, y, CurrentTime);
    XSync(_display, False);
    Sleep(0.05);
  }
  /// A left click where the pointer is; returns the moment of the press.
  Clock::time_point Click() {
    return Inject([this] {
      XTestFakeButtonEvent(_display, 1, True, CurrentTime);
      XTestFakeButtonEvent(_display, 1, False, CurrentTime);
    });
  }
  /// A key typed; returns the moment it went down.
  Clock::time_point Type(KeySym key) {
    const KeyCode code = XKeysymToKeycode(_display, key);
    return Inject([&] {
      XTestFakeKeyEvent(_display, code, True, CurrentTime);
      XTestFakeKeyEvent(_display, code, False, CurrentTime);
    });
  }

 private:
  /// The shown window of the process among the children of `parent`, or
  /// their children (a window manager puts a frame around each window), in
  /// root coordinates.
  std::optional<Area> FindUnder(Window parent, pid_t pid, Atom pidAtom, int depth) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(_display, parent, &root, &up, &children, &count)) return std::nullopt;
    std::optional<Area> found;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(_display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      if (OwnerOf(children[i], pidAtom) == pid && attributes.width >= 2) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(_display, children[i], root, 0, 0, &x, &y, &child);
        found = Area{x, y, attributes.width, attributes.height};
      } else if (depth > 1) {
        found = FindUnder(children[i], pid, pidAtom, depth - 1);
      }
    }
    if (children) XFree(children);
    return found;
  }
  pid_t OwnerOf(Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t owner = -1;
    if (XGetWindowProperty(_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && items == 1) {
      owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return owner;
  }
  Clock::time_point Inject(const std::function<void()>& events) {
    const Clock::time_point at = Clock::now();
    events();
    XFlush(_display);
    return at;
  }

  Display* _display;
};

// --- the sound server's output ----------------------------------------------

/// Records the sound server's monitor (mono, 48 kHz) on a thread of its own
/// and places every sample on the steady clock.
class Recorder {
 public:
  explicit Recorder(const std::string& source) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, kRecordRate, 1};
    // Small fragments, so each read comes soon after its samples were played.
    pa_buffer_attr attributes{static_cast<uint32_t>(-1), 0, 0, 0, 240 * 2};
    attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<uint32_t>(-1);
    int error = 0;
    _stream = pa_simple_new(nullptr, "bench_peers", PA_STREAM_RECORD, source.c_str(), "press to sound", &format,
                            nullptr, &attributes, &error);
    if (!_stream) Fail(std::string("can't record the sound server's output: ") + pa_strerror(error));
    _thread = std::thread([this] { Run(); });
  }
  ~Recorder() {
    _running = false;
    _thread.join();
    pa_simple_free(_stream);
  }

  /// Whether the last `seconds` were quiet.
  bool Quiet(double seconds) {
    std::lock_guard lock(_mutex);
    const size_t count = static_cast<size_t>(seconds * kRecordRate);
    if (_samples.size() < count) return false;
    return std::all_of(_samples.end() - static_cast<long>(count), _samples.end(),
                       [](int16_t s) { return std::abs(static_cast<int>(s)) < kLoud; });
  }
  /// Milliseconds from `from` to the first loud sample after it, waiting up
  /// to `seconds`; none when nothing was heard.
  std::optional<double> OnsetAfter(Clock::time_point from, double seconds) {
    const double start = SecondsOf(from);
    for (auto until = from + std::chrono::duration<double>(seconds); Clock::now() < until; Sleep(0.01)) {
      std::lock_guard lock(_mutex);
      const double first = std::max(0.0, std::ceil((start - _origin) * kRecordRate));
      for (size_t i = static_cast<size_t>(first); i < _samples.size(); ++i) {
        if (std::abs(static_cast<int>(_samples[i])) >= kLoud) {
          return (_origin + static_cast<double>(i) / kRecordRate - start) * 1000;
        }
      }
    }
    return std::nullopt;
  }

 private:
  void Run() {
    std::vector<int16_t> chunk(240);
    while (_running) {
      int error = 0;
      if (pa_simple_read(_stream, chunk.data(), chunk.size() * 2, &error) < 0) Fail("the recording broke off");
      const double now = SecondsOf(Clock::now());
      std::lock_guard lock(_mutex);
      _samples.insert(_samples.end(), chunk.begin(), chunk.end());
      // The server hands a fragment over as it plays it out, and a read can
      // only come late, never early: the earliest origin is the truest.
      const double origin = now - static_cast<double>(_samples.size()) / kRecordRate;
      _origin = std::min(_origin, origin);
    }
  }

  pa_simple* _stream = nullptr;
  std::thread _thread;
  std::atomic<bool> _running{true};
  std::mutex _mutex;
  std::vector<int16_t> _samples;
  double _origin = 1e300;  // steady-clock seconds of sample 0
};

// --- what is measured ----------------------------------------------------

struct Options {
  int presses = 50;
  double idleSeconds = 10, settleSeconds = 2, gameSettleSeconds = 6, loadSeconds = 10;
  int starts = 5;
  std::string serverLog;  // the sound server's log, for its underruns
  std::string source = "@DEFAULT_MONITOR@";
  std::string tuxpaint = "/usr/bin/tuxpaint", bambam = "/usr/games/bambam";
};

struct Launch {
  std::string program;
  std::vector<std::string> args, env;
};

/// A fresh folder under the temporary directory.
std::string Folder(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / ("toyphone_bench_peers_" + name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

Launch Toyphone(const std::string& prefs) {
  return {bench::ToyphoneProgram().string(), {"--windowed", "--no-lock", "--prefs-dir", prefs}, {}};
}

/// As the desktop's menu entry starts it: over the whole screen, the toddler lock on.
Launch ToyphoneFullScreen(const std::string& prefs) {
  return {bench::ToyphoneProgram().string(), {"--fullscreen", "--prefs-dir", prefs}, {}};
}

/// View points of the game's targets, found as a script finds them, in a
/// fresh child: the play button on the menu, the right arrow on the game
/// screen and a colour button whose press speaks its colour.
struct Targets {
  engine::Vector2 play, arrow, voice;
};

Targets FindTargets() {
  std::vector<double> at = bench::InChild([] {
    bench::GameWorld world;
    std::vector<engine::ScriptAction> script = bench::Script("1.5 tap PlayButton\n5 tap ArrowRight\n");
    size_t next = 0;
    std::vector<double> points;
    auto point = [&](const char* name) {
      std::optional<engine::Vector2> p = engine::CurrentInputRouter()->FindTapPoint(name);
      points.insert(points.end(), {p ? p->x : -1, p ? p->y : -1});
    };
    world.RunUntil(1.5, script, next);
    point("PlayButton");
    world.RunUntil(4.9, script, next);
    point("ArrowRight");
    world.RunUntil(7, script, next);
    point("ColorPanel/Button4");
    return points;
  });
  if (at.size() != 6 || std::count(at.begin(), at.end(), -1.0)) Fail("the game's buttons can't be found");
  auto p = [&](int i) { return engine::Vector2{static_cast<float>(at[i]), static_cast<float>(at[i + 1])}; };
  return {p(0), p(2), p(4)};
}

/// Points the pointer at a view point of the toyphone window `area`.
void Aim(Desktop& desktop, const Area& area, engine::Vector2 view) {
  const engine::Vector2 at =
      engine::ViewFit::For(engine::FitMode::Letterbox, area.width, area.height).ViewToWindow(view);
  desktop.MoveTo(area.x + static_cast<int>(at.x), area.y + static_cast<int>(at.y));
}

/// Milliseconds from the fork to the first frame shown (the median of
/// `starts`); negative when none was.
double FirstWindowMs(const Launch& launch, int starts) {
  std::vector<double> ms;
  for (int i = 0; i < starts; ++i) {
    std::vector<std::string> env = launch.env;
    env.push_back(std::string("LD_PRELOAD=") + TOYPHONE_BENCH_PROBE);
    bench::Started child = bench::StartProgram(launch.program, launch.args, env);
    std::string line;
    pollfd wait{child.readEnd, POLLIN, 0};
    for (char c; poll(&wait, 1, 20000) == 1 && read(child.readEnd, &c, 1) == 1 && c != '\n';) line += c;
    Stop(child);
    if (line.empty()) return -1;
    const Clock::time_point mark{std::chrono::nanoseconds(std::atoll(line.c_str()))};
    ms.push_back(bench::Seconds(child.at, mark) * 1000);
  }
  std::sort(ms.begin(), ms.end());
  return bench::Percentile(ms, 0.5);
}

struct Row {
  std::string name;
  double firstWindowMs = -1, peakMiB = 0, idle = 0, idleMain = 0, idleSound = 0;  // idle: shares of one core
  std::vector<double> pressMs;                                                    // sorted
};

/// Idle CPU over `seconds` after `before` has run, then `after`, then the peak memory.
void MeasureIdle(Row& row, const Launch& launch, const Options& options, const std::function<void(pid_t)>& before,
                 const std::function<void(pid_t)>& after) {
  bench::Started child = bench::StartProgram(launch.program, launch.args, launch.env);
  before(child.pid);
  const bench::Cpu from = bench::CpuOf(child.pid);
  const Clock::time_point start = Clock::now();
  Sleep(options.idleSeconds);
  const bench::Cpu to = bench::CpuOf(child.pid);
  const double wall = bench::Seconds(start, Clock::now());
  row.idle = (to.all - from.all) / wall;
  row.idleMain = (to.main - from.main) / wall;
  row.idleSound = (to.sound - from.sound) / wall;
  after(child.pid);
  row.peakMiB = bench::PeakResidentKiB(child.pid) / 1024.0;
  Stop(child);
}

/// Press to sound, `options.presses` times after one that is not counted
/// (a first play loads its sound): each press waits for a quiet output.
std::vector<double> Presses(Recorder& recorder, const Options& options,
                            const std::function<Clock::time_point()>& press) {
  std::vector<double> ms;
  Clock::time_point last = Clock::now();
  for (int i = 0; i <= options.presses; ++i) {
    // The game takes one press a second: the next comes 1.2 s after the last at the soonest.
    const auto soonest = last + std::chrono::milliseconds(1200);
    for (auto until = Clock::now() + std::chrono::seconds(4);
         Clock::now() < until && (Clock::now() < soonest || !recorder.Quiet(0.3));) {
      Sleep(0.02);
    }
    last = press();
    std::optional<double> heard = recorder.OnsetAfter(last, 1.5);
    if (i > 0 && heard) ms.push_back(*heard);
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

/// Lines of the sound server's log telling of a stream that ran dry.
long Underruns(const std::string& log) {
  if (log.empty()) return -1;
  std::ifstream in(log);
  long count = 0;
  for (std::string line; std::getline(in, line);) count += line.find("underrun of") != std::string::npos;
  return count;
}

/// The game screen playing its music for `seconds` while every core but one
/// is kept busy; the stream's underruns in that time.
long UnderrunsUnderLoad(Desktop& desktop, const Targets& targets, const Options& options, double seconds) {
  const Launch launch = Toyphone(Folder("load"));
  bench::Started child = bench::StartProgram(launch.program, launch.args, launch.env);
  std::optional<Area> area = desktop.WindowOf(child.pid, 20);
  if (!area) Fail("the game's window did not show");
  Sleep(options.settleSeconds);
  Aim(desktop, *area, targets.play);
  desktop.Click();
  Sleep(options.gameSettleSeconds);
  std::atomic<bool> busy{true};
  std::vector<std::thread> load;
  for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i) {
    load.emplace_back([&] {
      while (busy) {}
    });
  }
  const long from = Underruns(options.serverLog);
  Aim(desktop, *area, targets.voice);
  for (auto until = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < until; Sleep(1.2)) {
    desktop.Click();
  }
  const long to = Underruns(options.serverLog);
  busy = false;
  for (std::thread& t : load) t.join();
  Stop(child);
  return from < 0 ? -1 : to - from;
}

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ms", ms);
  return ms < 0 ? "—" : text;
}

std::string Share(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100);
  return text;
}

std::string PressFigures(const std::vector<double>& ms, int presses) {
  if (ms.empty()) return "—";
  char text[96];
  std::snprintf(text, sizeof text, "%.0f / %.0f ms (%zu of %d presses heard)", bench::Percentile(ms, 0.5),
                bench::Percentile(ms, 0.9), ms.size(), presses);
  return text;
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      Fail("usage: bench_peers [--presses N] [--idle-seconds S] [--load-seconds S] [--starts N] [--server-log FILE]");
    }
    const std::string value = argv[++i];
    if (flag == "--presses") {
      options.presses = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--idle-seconds") {
      options.idleSeconds = std::max(1.0, std::atof(value.c_str()));
    } else if (flag == "--load-seconds") {
      options.loadSeconds = std::max(1.0, std::atof(value.c_str()));
    } else if (flag == "--starts") {
      options.starts = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--server-log") {
      options.serverLog = value;
    } else {
      Fail("unknown flag " + flag);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Desktop desktop;
  const Targets targets = FindTargets();
  const Launch bare{std::string(TOYPHONE_BENCH_BARE_WINDOW), {}, {}};
  // A sound kept going and nothing else: at the game's buffers, and at Tux Paint's (1024 frames at 44.1 kHz).
  const Launch bareSound{
      std::string(TOYPHONE_BENCH_BARE_SOUND), {"22050", std::to_string(engine::SdlMixerDevice::kBufferFrames)}, {}};
  const Launch bareSoundLong{std::string(TOYPHONE_BENCH_BARE_SOUND), {"44100", "1024"}, {}};
  const std::string paintHome = Folder("tuxpaint");
  const Launch tuxpaint{options.tuxpaint, {"--windowed", "--nolockfile", "--nosysconfig"}, {"HOME=" + paintHome}};
  const Launch bambam{options.bambam, {"--deterministic-sounds"}, {}};
  const Launch tuxpaintFull{
      options.tuxpaint, {"--fullscreen=native", "--nolockfile", "--nosysconfig"}, {"HOME=" + paintHome}};
  const std::string menuPrefs = Folder("menu");
  const std::string gamePrefs = Folder("game");

  auto settle = [&](pid_t) { Sleep(options.settleSeconds); };
  auto nothing = [](pid_t) {};
  auto toGameScreen = [&](pid_t pid) {
    std::optional<Area> area = desktop.WindowOf(pid, 20);
    if (!area) Fail("the game's window did not show");
    Sleep(options.settleSeconds);
    Aim(desktop, *area, targets.play);
    desktop.Click();
    Sleep(options.gameSettleSeconds);
  };
  auto everyPanel = [&](pid_t pid) {
    std::optional<Area> area = desktop.WindowOf(pid, 1);
    if (!area) return;
    Aim(desktop, *area, targets.arrow);
    for (int panel = 0; panel < 5; ++panel, Sleep(1.5)) desktop.Click();
  };

  std::printf("ToyPhone beside its peers, one after the other (display %s)\n", std::getenv("DISPLAY"));
  std::fflush(stdout);
  Row bareRow, bareSoundRow, bareSoundLongRow, paintRow, bambamRow, menuRow, gameRow, fullMenuRow, fullGameRow,
      fullPaintRow;
  bareRow.name = "bare SDL2 window redrawing every frame";
  bareSoundRow.name = "bare SDL2 sound output, the game's buffers (" +
                      std::to_string(engine::SdlMixerDevice::kBufferFrames) + " frames at 22,050 Hz)";
  bareSoundLongRow.name = "bare SDL2 sound output, Tux Paint's buffers (1024 frames at 44,100 Hz)";
  paintRow.name = "Tux Paint";
  bambamRow.name = "bambam";
  menuRow.name = "ToyPhone, menu";
  gameRow.name = "ToyPhone, game screen (every panel visited)";
  fullMenuRow.name = "ToyPhone full screen, menu";
  fullGameRow.name = "ToyPhone full screen, game screen (every panel visited)";
  fullPaintRow.name = "Tux Paint full screen";
  bareRow.firstWindowMs = FirstWindowMs(bare, options.starts);
  paintRow.firstWindowMs = FirstWindowMs(tuxpaint, options.starts);
  bambamRow.firstWindowMs = FirstWindowMs(bambam, options.starts);
  menuRow.firstWindowMs = FirstWindowMs(Toyphone(menuPrefs), options.starts);
  MeasureIdle(bareRow, bare, options, settle, nothing);
  MeasureIdle(bareSoundRow, bareSound, options, settle, nothing);
  MeasureIdle(bareSoundLongRow, bareSoundLong, options, settle, nothing);
  MeasureIdle(paintRow, tuxpaint, options, settle, nothing);
  MeasureIdle(bambamRow, bambam, options, settle, nothing);
  MeasureIdle(menuRow, Toyphone(Folder("menu")), options, settle, nothing);
  MeasureIdle(gameRow, Toyphone(gamePrefs), options, toGameScreen, everyPanel);
  auto settledFullScreen = [](pid_t) { Sleep(kFullScreenSettleSeconds); };
  MeasureIdle(fullPaintRow, tuxpaintFull, options, settledFullScreen, nothing);
  MeasureIdle(fullMenuRow, ToyphoneFullScreen(Folder("full_menu")), options, settledFullScreen, nothing);
  MeasureIdle(fullGameRow, ToyphoneFullScreen(Folder("full_game")), options, toGameScreen, everyPanel);
  // Left alone on the game screen until it rests, in a window and full screen.
  Row restWindowRow, restFullRow;
  restWindowRow.name = "ToyPhone, resting (game screen, window)";
  restFullRow.name = "ToyPhone, resting (game screen, full screen)";
  auto untilRest = [&](pid_t pid) {
    toGameScreen(pid);
    Sleep(kRestAfterMinutes * 60 + 2);
  };
  for (auto [row, mode] : {std::pair{&restWindowRow, "--windowed"}, std::pair{&restFullRow, "--fullscreen"}}) {
    Launch resting = Toyphone(Folder("rest"));
    resting.args[0] = mode;
    resting.args.insert(resting.args.end(), {"--rest-after", std::to_string(static_cast<int>(kRestAfterMinutes))});
    MeasureIdle(*row, resting, options, untilRest, nothing);
  }

  // Presses: the game with its other sounds off, so only the voice is heard.
  {
    Recorder recorder(options.source);
    const std::string prefs = Folder("press");
    std::ofstream(prefs + "/prefs.json") << "{\"SoundKey_uyhguygV&^\": 0}\n";
    const long before = Underruns(options.serverLog);
    long pressUnderruns = -1;
    {
      const Launch game = Toyphone(prefs);
      bench::Started child = bench::StartProgram(game.program, game.args, game.env);
      toGameScreen(child.pid);
      std::optional<Area> area = desktop.WindowOf(child.pid, 1);
      if (!area) Fail("the game's window did not show");
      Aim(desktop, *area, targets.arrow);
      desktop.Click();
      Sleep(2);
      Aim(desktop, *area, targets.voice);
      gameRow.pressMs = Presses(recorder, options, [&] { return desktop.Click(); });
      // Counted before the game stops: the server reports every stream that
      // ends as running dry.
      if (before >= 0) pressUnderruns = Underruns(options.serverLog) - before;
      Stop(child);
    }
    {
      bench::Started child = bench::StartProgram(tuxpaint.program, tuxpaint.args, tuxpaint.env);
      std::optional<Area> area = desktop.WindowOf(child.pid, 20);
      // Past the splash screen, clicking the paint tool and the lines tool in turn.
      Sleep(12);
      int tool = 0;
      if (area) {
        paintRow.pressMs = Presses(recorder, options, [&] {
          desktop.MoveTo(area->x + 24, area->y + (tool++ % 2 ? 112 : 64));
          return desktop.Click();
        });
      }
      Stop(child);
    }
    {
      bench::Started child = bench::StartProgram(bambam.program, bambam.args, bambam.env);
      std::optional<Area> area = desktop.WindowOf(child.pid, 20);
      Sleep(3);
      if (area) {
        // Keys go to the window under the pointer.
        desktop.MoveTo(area->x + area->width / 2, area->y + area->height / 2);
        bambamRow.pressMs = Presses(recorder, options, [&] { return desktop.Type(XK_a); });
      }
      Stop(child);
    }
    std::printf("underruns of the game's sound stream: %ld while pressed", pressUnderruns);
  }
  const long loaded = UnderrunsUnderLoad(desktop, targets, options, options.loadSeconds);
  std::printf(", %ld in %.0f s of its music and presses with every other core busy\n\n", loaded, options.loadSeconds);

  std::printf(
      "| program | first window | peak resident memory | idle CPU, one core = 100%% | main thread alone "
      "| sound thread alone | press to audible, median / p90 |\n|---|---|---|---|---|---|---|\n");
  for (const Row* row : {&menuRow, &gameRow, &restWindowRow, &restFullRow, &bareRow, &bareSoundRow, &bareSoundLongRow,
                         &paintRow, &bambamRow, &fullMenuRow, &fullGameRow, &fullPaintRow}) {
    std::printf("| %s | %s | %.0f MiB | %s | %s | %s | %s |\n", row->name.c_str(), Ms(row->firstWindowMs).c_str(),
                row->peakMiB, Share(row->idle).c_str(), Share(row->idleMain).c_str(), Share(row->idleSound).c_str(),
                PressFigures(row->pressMs, options.presses).c_str());
  }

  bool met = true;
  auto check = [&](const char* what, bool within, const std::string& figures) {
    std::printf("%-58s %s: %s\n", what, figures.c_str(), within ? "met" : "MISSED");
    met = met && within;
  };
  auto ratio = [](double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f x", b > 0 ? a / b : 0);
    return std::string(text);
  };
  std::printf("\n");
  check("idle CPU, menu, at most twice Tux Paint's", menuRow.idle <= kCpuRatio * paintRow.idle,
        ratio(menuRow.idle, paintRow.idle));
  check("idle CPU, game screen, at most twice Tux Paint's", gameRow.idle <= kCpuRatio * paintRow.idle,
        ratio(gameRow.idle, paintRow.idle));
  check("idle CPU, full screen, menu, at most 1.5 x Tux Paint's",
        fullMenuRow.idle <= kFullScreenCpuRatio * fullPaintRow.idle, ratio(fullMenuRow.idle, fullPaintRow.idle));
  check("idle CPU, full screen, game screen, at most 1.5 x Tux Paint's",
        fullGameRow.idle <= kFullScreenCpuRatio * fullPaintRow.idle, ratio(fullGameRow.idle, fullPaintRow.idle));
  for (const Row* row : {&restWindowRow, &restFullRow}) {
    check(row == &restWindowRow ? "resting CPU, window, at most 0.3 % of a core"
                                : "resting CPU, full screen, at most 0.3 % of a core",
          row->idle <= kRestingShare, Share(row->idle));
  }
  check("peak memory, game screen, at most Tux Paint's", gameRow.peakMiB <= paintRow.peakMiB,
        ratio(gameRow.peakMiB, paintRow.peakMiB));
  check("first window, at most 1.2 x a bare SDL2 window's",
        menuRow.firstWindowMs > 0 && menuRow.firstWindowMs <= kStartRatio * bareRow.firstWindowMs,
        ratio(menuRow.firstWindowMs, bareRow.firstWindowMs));
  const double p90 = gameRow.pressMs.empty() ? 1e9 : bench::Percentile(gameRow.pressMs, 0.9);
  auto peerP90 = [](const Row& row) { return row.pressMs.empty() ? 1e9 : bench::Percentile(row.pressMs, 0.9); };
  char figures[96];
  std::snprintf(figures, sizeof figures, "p90 %.0f ms; budget %.0f ms, Tux Paint %.0f, bambam %.0f", p90,
                kFrameMs + kPressSlackMs, peerP90(paintRow), peerP90(bambamRow));
  check("press to audible, within a frame + 15 ms and the peers'",
        p90 <= kFrameMs + kPressSlackMs && p90 <= peerP90(paintRow) && p90 <= peerP90(bambamRow), figures);
  check("no underrun with every other core busy", loaded == 0, std::to_string(loaded));
  return met ? 0 : 1;
}
