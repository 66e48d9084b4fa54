#include "engine/app/window_run.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/audio_log_file.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/motion.h"
#include "engine/app/toddler_lock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMinimumWindowWidth = 180;
constexpr int kMaximumWindowSide = 8192;

/// The key's name in the desktop's layout when that is plain ASCII ("Q" on
/// QWERTY, "A" at the same place on AZERTY); for a key whose letter is not
/// (Cyrillic, Greek, umlauts), the name of its place on a US keyboard, so
/// every key still plays and "quit" can still be typed.
std::string KeyName(const SDL_Keysym& key) {
  std::string_view name = SDL_GetKeyName(key.sym);
  bool ascii = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
  return ascii ? std::string(name) : std::string(SDL_GetScancodeName(key.scancode));
}

#ifndef __EMSCRIPTEN__
constexpr double kTakeBackEvery = 0.5;  // seconds between tries to win the keyboard back

/// Keys (window-manager shortcuts among them, where the desktop lets a
/// program have them) and the pointer stay with the window, which stays
/// above other windows where the window manager allows it.
void Grab(SDL_Window* window) {
  SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
  SDL_RaiseWindow(window);
  SDL_SetWindowGrab(window, SDL_TRUE);
  SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
}

/// A window that opened over the locked game took the keyboard (SDL lets
/// its grabs go with the focus): the game comes back on top, takes the
/// focus and grabs again.
void TakeBack(SDL_Window* window) {
  Grab(window);
  SDL_SetWindowInputFocus(window);
}

bool HasFocus(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

uint32_t Milliseconds(double seconds) { return static_cast<uint32_t>(seconds * 1000); }
#endif

}  // namespace

bool Translate(const SDL_Event& e, Engine& engine, SdlBackend& window, bool locked) {
  InputQueue& input = engine.Input();
  auto view = [&](float x, float y) { return window.WindowToView({x, y}); };
  auto fingerView = [&](float nx, float ny) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Window(), &w, &h);
    return view(nx * static_cast<float>(w), ny * static_cast<float>(h));
  };
  // Touch screens also send mouse events for the first finger; those are skipped.
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (!locked) return false;
        Log::Info("the toddler lock keeps the window open: hold Escape for 3 s or type quit");
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) window.PictureLost();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: window.PictureLost(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.Push({PointerPhase::Press, view(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), -1});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.Push({PointerPhase::Release, view(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), -1});
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
        input.Push({PointerPhase::Move, view(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), -1});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Press
                           : e.type == SDL_FINGERUP ? PointerPhase::Release
                                                    : PointerPhase::Move;
      input.Push({phase, fingerView(e.tfinger.x, e.tfinger.y), static_cast<int>(e.tfinger.fingerId % 1000000)});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) {
        std::string name = KeyName(e.key.keysym);
        if (!name.empty()) input.Push(KeyEvent{std::move(name), e.type == SDL_KEYDOWN});
      }
      break;
    default: break;
  }
  return true;
}

bool IsTouch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_KEYDOWN: return true;
    default: return false;
  }
}

void PrepareWindowing(bool lock) {
  // Closing the window comes as a window event, which the lock may refuse.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!lock) return;
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
  SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
}

void LimitWindowSize(SDL_Window* window) {
  SDL_SetWindowMinimumSize(window, kMinimumWindowWidth, kMinimumWindowWidth * 16 / 9);
  SDL_SetWindowMaximumSize(window, kMaximumWindowSide, kMaximumWindowSide);
}

#ifndef __EMSCRIPTEN__
int RunWindowed(std::unique_ptr<Engine> owned, std::unique_ptr<AudioDevice> audio, SdlBackend& window,
                const AppOptions& options) {
  Engine& engine = *owned;
  AudioLogFile audioLog;
  if (!audioLog.Open(options.audioLog)) {
    owned.reset();
    return 2;
  }
  const bool locked = engine.FindSystem<ToddlerLock>() != nullptr;
  if (locked) Grab(window.Window());
  if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto wallClock = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  const bool vsync = window.Vsync();
  FramePacer pacer;
  double last = wallClock();
  double lastTakeBack = last;
  pacer.Touched(last);
  engine.RunFrame(0);
  bool open = true;
  SDL_Event event;
  // Takes the event into the engine's input; true for a touch.
  auto take = [&] {
    open = Translate(event, engine, window, locked) && open;
    if (!IsTouch(event)) return false;
    pacer.Touched(wallClock());
    return true;
  };
  while (!engine.QuitRequested()) {
    while (SDL_PollEvent(&event)) take();
    if (!open || (options.seconds && GameTime() >= *options.seconds)) break;
    const double now = wallClock();
    if (locked && !HasFocus(window.Window()) && now - lastTakeBack >= kTakeBackEvery) {
      TakeBack(window.Window());
      lastTakeBack = now;
    }
    engine.RunFrame(std::clamp(static_cast<float>(now - last), 0.0f, kLongestFrame));
    last = now;
    pacer.SetReacting(ReactionPlays(engine), now);
    const FrameRest rest = pacer.Rest(now, wallClock(), vsync);
    // A touch ends the rest at once: it is answered in a frame that starts
    // right away rather than when the rest would have ended.
    const double restEnds = wallClock() + rest.sleep + rest.wait;
    for (double left = rest.sleep + rest.wait; left > 0 && open; left = restEnds - wallClock()) {
      if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(Milliseconds(left)))) && take()) break;
    }
  }
  const bool written = audioLog.Write(engine);
  owned.reset();
  audio.reset();
  if (!written) return 2;
  return 0;
}
#endif

}  // namespace engine
