// The frame loop in the browser: each of the page's animation frames reads
// SDL's events (the mouse, every finger, keys) and runs one engine frame of
// real time, which draws; nothing ever blocks or sleeps. A game nobody
// touches takes every second animation frame only (FramePacer's 30 frames
// a second, as on the desktop), and a touch brings them all back. The
// engine and the audio device live as long as the page. The page
// (web/pre.js) hears of the first frame and of the game's quit; its tests
// read the audio journal, the game time and where a named object is.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "engine/app/frame_pacer.h"
#include "engine/app/grown_up_gate.h"
#include "engine/app/rest.h"
#include "engine/app/window_run.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

struct BrowserRun {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AudioDevice> audio;
  SdlBackend* window;
  double last;
  FramePacer pacer;
  bool quiet = false;  // taking every second animation frame
  std::string answer;  // the last text handed to the page
};

BrowserRun* TheRun = nullptr;

double WallClock() { return emscripten_get_now() / 1000.0; }

void Frame(void* argument) {
  BrowserRun& run = *static_cast<BrowserRun*>(argument);
  Engine& engine = *run.engine;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Translate(event, engine, *run.window, false);
    if (IsTouch(event)) run.pacer.Touched(WallClock());
  }
  const double now = WallClock();
  engine.RunFrame(std::clamp(static_cast<float>(now - run.last), 0.0f, kLongestFrame));
  run.last = now;
  // Resting, the page holds the loop and the sound (web/rest.js) until a touch.
  if (const Rest* rest = engine.FindSystem<Rest>(); rest && rest->Resting())
    EM_ASM(if (Module.onRest) Module.onRest(););
  if (run.pacer.Quiet(now) != run.quiet) {
    run.quiet = !run.quiet;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, run.quiet ? 2 : 1);
  }
  if (engine.QuitRequested()) {
    // A page can't close itself: the game stops and the page offers to start again.
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onGameQuit) Module.onGameQuit(););
  }
}

}  // namespace

int RunWindowed(std::unique_ptr<Engine> engine, std::unique_ptr<AudioDevice> audio, SdlBackend& window,
                const AppOptions&) {
  // The browser's C library starts with a umask of 0777, which would leave
  // every file the game writes (the preferences) unreadable at the next
  // visit; nothing is written before the first frame.
  umask(022);
  // A press on a store button must never take a toddler off the page: the
  // address is only written to the log.
  SetOpenUrlEnabled(false);
  TheRun = new BrowserRun{std::move(engine), std::move(audio), &window, WallClock(), {}, false, ""};
  TheRun->pacer.Touched(TheRun->last);
  TheRun->engine->RunFrame(0);
  EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  emscripten_set_main_loop_arg(Frame, TheRun, 0, false);
  return 0;
}

}  // namespace engine

// What the page's tests read (web/pre.js, with ?log=1). Each text stays
// valid until the next call; before the game runs it is "".

/// The audio journal as the --audio-log file has it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_audio_log() {
  if (!engine::TheRun) return "";
  std::ostringstream out;
  if (auto* audio = engine::TheRun->engine->FindSystem<engine::AudioSystem>()) audio->WriteJournalTsv(out);
  engine::TheRun->answer = out.str();
  return engine::TheRun->answer.c_str();
}

/// The game time of the frame now, in seconds: what the game's own waits
/// (one press a second) count, behind real time after a long frame.
extern "C" EMSCRIPTEN_KEEPALIVE double toyphone_game_time() { return engine::TheRun ? engine::GameTime() : 0; }

/// The view point that a script's "tap NAME" presses, as "X Y"; "" when no
/// active object's path ends with the name. The tests touch it for real.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_tap_point(const char* name) {
  engine::InputRouter* router = engine::TheRun ? engine::CurrentInputRouter() : nullptr;
  std::optional<engine::Vector2> point = router ? router->FindTapPoint(name) : std::nullopt;
  if (!point) return "";
  engine::TheRun->answer = std::to_string(point->x) + " " + std::to_string(point->y);
  return engine::TheRun->answer.c_str();
}

/// The grown-up's gate's dots while it shows them, in the order to touch,
/// as "X Y X Y X Y"; "" otherwise. A test touches them as a grown-up does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_gate_dots() {
  const engine::GrownUpGate* gate = engine::TheRun ? engine::CurrentGate() : nullptr;
  if (!gate) return "";
  engine::TheRun->answer.clear();
  for (engine::Vector2 dot : gate->Dots()) {
    engine::TheRun->answer += std::to_string(dot.x) + " " + std::to_string(dot.y) + " ";
  }
  return engine::TheRun->answer.c_str();
}
