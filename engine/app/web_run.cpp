// The frame loop in the browser: each frame reads SDL's events (the mouse,
// every finger, keys) and runs one engine frame of real time, which draws
// only what changed; nothing ever blocks or sleeps. Frames follow
// FramePacer as on the desktop: every animation frame while the game is
// played or what a press set going (a dance) plays on, every second one
// once it is quiet, and 12 a second on a timer (no animation frames at
// all) once it is left alone; frames heavier than half an animation frame
// take every second one. A touch is answered at
// once: the page runs a frame from the touch's own event, whose sound the
// browser's audio thread mixes at once (WebAudioDevice); the next animation
// frame is left undrawn, and the played rate comes back.
// The page holds the loop (web/hold.js) while it is hidden or resting, so
// game time stops with the sound. The engine and the audio device live as
// long as the page. The page (web/pre.js) hears of the first frame and of
// the game's quit; its tests read the audio journal, the game time and
// where a named object is.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>

#include "engine/app/frame_pacer.h"
#include "engine/app/grown_up_gate.h"
#include "engine/app/motion.h"
#include "engine/app/rest.h"
#include "engine/app/window_run.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/web_audio_device.h"
#include "engine/platform/system.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

/// How the browser calls the next frame.
struct Timing {
  int mode = EM_TIMING_RAF;
  int value = 1;  // animation frames per frame, or milliseconds on the timer
  bool operator==(const Timing&) const = default;
};

struct BrowserRun {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AudioDevice> audio;
  SdlBackend* window;
  double last;
  FramePacer pacer;
  Timing timing;
  double work = 0;       // a drawn frame's own seconds, smoothed over the last few
  bool pressed = false;  // a press's frame ran undrawn: the next animation frame stays so
  bool stopped = false;  // the game quit: no frame runs again
  int clipsWait = 2;     // frames before the clips loaded for the first are decoded
  std::string answer;    // the last text handed to the page
};

BrowserRun* TheRun = nullptr;
bool Held = false;  // the page holds the loop (web/hold.js)

double WallClock() { return emscripten_get_now() / 1000.0; }

/// The share of an animation frame that a frame's own work may take at
/// the played rate. The page's one thread also reads the touches: heavier
/// frames (software drawing on a slow phone) take every second animation
/// frame, so a touch never waits behind a row of them.
constexpr double kBusyShare = 0.5;

/// The pacer's rate for frames of `work` seconds each: animation frames
/// while they come often enough, the timer for the slow rest, which needs
/// no animation frame between.
Timing TimingFor(double interval, double work) {
  int frames = static_cast<int>(std::lround(interval / FramePacer::kPlayedInterval));
  if (frames == 1 && work > kBusyShare * FramePacer::kPlayedInterval) frames = 2;
  if (frames <= 2) return {EM_TIMING_RAF, frames};
  // Whole milliseconds, rounded up: never more frames than the pacer asks for.
  return {EM_TIMING_SETTIMEOUT, static_cast<int>(std::ceil(interval * 1000))};
}

/// One engine frame of the time since the last; `draw` false leaves the
/// drawing to the next.
void RunFrame(BrowserRun& run, bool draw) {
  if (run.stopped) return;
  const double began = WallClock();
  Engine& engine = *run.engine;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Translate(event, engine, *run.window, false);
    if (IsTouch(event)) run.pacer.Touched(WallClock());
  }
  const double now = WallClock();
  RenderSystem* render = engine.FindSystem<RenderSystem>();
  if (render) render->SetDrawing(draw);
  engine.RunFrame(std::clamp(static_cast<float>(now - run.last), 0.0f, kLongestFrame));
  if (render) render->SetDrawing(true);
  run.last = now;
  run.pacer.SetReacting(ReactionPlays(engine), now);
  run.pressed = !draw;
  // The first frame didn't wait for its clips to decode: the cover goes at
  // the loop's first frame, drawn without them; they are decoded at the
  // next, or at once after a press, which needs its sound now.
  if (run.clipsWait > 0 && (!draw || --run.clipsWait == 0)) {
    run.clipsWait = 0;
    if (auto* web = dynamic_cast<WebAudioDevice*>(run.audio.get())) web->DecodeWaiting();
  }
  if (draw) run.work += (WallClock() - began - run.work) / 8;
  // Resting, the page holds the loop and the sound (web/rest.js) until a touch.
  if (const Rest* rest = engine.FindSystem<Rest>(); rest && rest->Resting())
    EM_ASM(if (Module.onRest) Module.onRest(););
  if (engine.QuitRequested()) {
    // A page can't close itself: the game stops and the page offers to start again.
    run.stopped = true;
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onGameQuit) Module.onGameQuit(););
    return;
  }
  if (const Timing timing = TimingFor(run.pacer.Interval(now), run.work); timing != run.timing) {
    const bool wasResting = run.timing.mode == EM_TIMING_SETTIMEOUT;
    run.timing = timing;
    emscripten_set_main_loop_timing(timing.mode, timing.value);
    // The rest's timer would still run out before the next frame: the loop
    // starts again on animation frames at once.
    if (wasResting && !Held) {
      emscripten_pause_main_loop();
      emscripten_resume_main_loop();
    }
  }
}

void Frame(void* argument) {
  BrowserRun& run = *static_cast<BrowserRun*>(argument);
  // The rest of a press (a finger's end soon after its start, the next
  // finger) is handed to the page after an animation frame's callbacks:
  // after a press, one of them draws nothing, so they aren't held up
  // behind its drawing. The press is drawn at the next.
  if (run.pressed) {
    run.pressed = false;
    return;
  }
  RunFrame(run, true);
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
  TheRun = new BrowserRun{std::move(engine), std::move(audio), &window, WallClock(), {}, {}, 0, false, false, 2, ""};
  TheRun->pacer.Touched(TheRun->last);
  // The page fetches the files the menu doesn't need once it is on screen (web/pre.js).
  TheRun->engine->Scenes().SetArrived(
      [] { return EM_ASM_INT(return Module.laterFilesArrived == false ? 0 : 1;) != 0; });
  TheRun->engine->RunFrame(0);
  EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  emscripten_set_main_loop_arg(Frame, TheRun, 0, false);
  // The page may have been hidden before the program could hear of it.
  Held = EM_ASM_INT(return Module.held && Module.held() ? 1 : 0;) != 0;
  if (Held) emscripten_pause_main_loop();
  return 0;
}

}  // namespace engine

/// A touch, click or key has just reached SDL (the page calls this from
/// the event itself): it is answered now rather than at the next frame,
/// which may be a rest away; the sound it starts is mixed on the browser's
/// audio thread at its next 128 frames. The drawing waits for the
/// animation frame after next. Nothing runs while the loop is held.
extern "C" EMSCRIPTEN_KEEPALIVE void toyphone_input_now() {
  if (engine::TheRun && !engine::Held) engine::RunFrame(*engine::TheRun, false);
}

/// Holds the frame loop (true) or lets it go on (false). Held, game time
/// stands still; the first frame after moves it by one frame at most.
extern "C" EMSCRIPTEN_KEEPALIVE void toyphone_hold(bool held) {
  if (held == engine::Held) return;
  engine::Held = held;
  if (!engine::TheRun || engine::TheRun->stopped) return;
  if (held) {
    emscripten_pause_main_loop();
  } else {
    emscripten_resume_main_loop();
  }
}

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

/// The audio journal's length: it grows in the frame that starts or stops
/// a sound. Cheap enough to read at every audio callback.
extern "C" EMSCRIPTEN_KEEPALIVE int toyphone_audio_entries() {
  auto* audio = engine::TheRun ? engine::TheRun->engine->FindSystem<engine::AudioSystem>() : nullptr;
  return audio ? static_cast<int>(audio->Journal().Entries().size()) : 0;
}

/// The view point that a script's "tap NAME" presses, as "X Y"; "" when no
/// active object's path ends with the name. The tests touch it for real.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_tap_point(const char* name) {
  engine::InputRouter* router = engine::TheRun ? engine::CurrentInputRouter() : nullptr;
  std::optional<engine::Vector2> point = router ? router->FindTapPoint(name) : std::nullopt;
  if (!point) return "";
  engine::TheRun->answer = std::to_string(point->x) + " " + std::to_string(point->y);
  return engine::TheRun->answer.c_str();
}

namespace engine {
namespace {

/// `points` (view pixels) as the page's CSS pixels, "X Y" each, for the tests.
const char* PagePoints(std::span<const Vector2> points) {
  std::string& answer = TheRun->answer;
  answer.clear();
  for (const Vector2 point : points) {
    const Vector2 page = TheRun->window->ViewToWindow(point);
    answer += (answer.empty() ? "" : " ") + std::to_string(page.x) + " " + std::to_string(page.y);
  }
  return answer.c_str();
}

}  // namespace
}  // namespace engine

/// Where a view point lies on the page, "X Y" in CSS pixels (turned with the canvas).
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_view_to_page(float x, float y) {
  const engine::Vector2 point{x, y};
  return engine::TheRun ? engine::PagePoints({&point, 1}) : "";
}

/// Two opposite corners on the page of the object that "tap NAME" presses,
/// "X Y X Y" in CSS pixels; "" when it is no UI object on the view. The
/// tests measure the buttons with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_tap_box(const char* name) {
  engine::InputRouter* router = engine::TheRun ? engine::CurrentInputRouter() : nullptr;
  std::optional<engine::Rect> bounds = router ? router->FindTapRect(name) : std::nullopt;
  if (!bounds) return "";
  const engine::Vector2 corners[] = {bounds->min, bounds->Max()};
  return engine::PagePoints(corners);
}

/// The grown-up's gate's dots while it shows them, in the order to touch,
/// as "X Y X Y X Y" in CSS pixels on the page (turned with the canvas); ""
/// otherwise. A test touches them as a grown-up does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toyphone_gate_dots() {
  const engine::GrownUpGate* gate = engine::TheRun ? engine::CurrentGate() : nullptr;
  return gate ? engine::PagePoints(gate->Dots()) : "";
}
