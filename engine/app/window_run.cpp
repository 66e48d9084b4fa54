#include "engine/app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/audio_log_file.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/motion.h"
#include "engine/app/rest.h"
#include "engine/app/shown_window.h"
#include "engine/app/toddler_lock.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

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

/// The lock stepped aside for a page a grown-up opened: the browser may
/// take the keyboard and the top of the screen.
void LetGo(SDL_Window* window) {
  SDL_SetWindowKeyboardGrab(window, SDL_FALSE);
  SDL_SetWindowGrab(window, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
}

/// A window that opened over the locked game took the keyboard (SDL lets
/// its grabs go with the focus): the game comes back on top, takes the
/// focus and grabs again.
void TakeBack(SDL_Window* window) {
  Grab(window);
  SDL_SetWindowInputFocus(window);
}

constexpr double kWindowManagerAnswers = 0.5;  // seconds a window manager has to make the window full screen

/// Where no window manager answers the request for full screen (a kiosk
/// session started with xinit, Xvfb alone), the window would keep its first
/// size while the picture is drawn for the screen: it leaves SDL's full
/// screen, which only a manager carries out, and covers its screen itself.
void FillScreen(SDL_Window* window) {
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
  const std::optional<SDL_Rect> shown = ShownWindowRect(window);
  if (!shown || (shown->x == screen.x && shown->y == screen.y && shown->w == screen.w && shown->h == screen.h)) return;
  Log::Info("full screen: no window manager made the window " + std::to_string(screen.w) + " x " +
            std::to_string(screen.h) + "; it covers the screen itself");
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
  SDL_RaiseWindow(window);
}

bool HasFocus(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

uint32_t Milliseconds(double seconds) { return static_cast<uint32_t>(seconds * 1000); }

constexpr double kLongestSoundClose = 0.25;  // seconds the program waits for its sound device

std::atomic<bool>& SoundClosing() {
  static std::atomic<bool> closing{false};
  return closing;
}

/// Closes the device on a thread of its own; waits for it only so long.
void CloseSound(std::unique_ptr<AudioDevice> audio) {
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> done = closed->get_future();
  SoundClosing() = true;
  std::thread([device = std::move(audio), closed]() mutable {
    device.reset();
    SoundClosing() = false;
    closed->set_value();
  }).detach();
  if (done.wait_for(std::chrono::duration<double>(kLongestSoundClose)) != std::future_status::ready) {
    Log::Info("the sound device is still closing; the program ends without waiting for it");
  }
}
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

bool ShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

void ComeForward(SDL_Window* window) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
#ifndef __EMSCRIPTEN__
  SDL_SetWindowInputFocus(window);
#endif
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
  ToddlerLock* lock = engine.FindSystem<ToddlerLock>();
  const bool locked = lock != nullptr;
  if (locked) Grab(window.Window());
  bool letGo = false;           // the grabs are let go while the lock steps aside
  bool lostSinceAside = false;  // and the game has lost the focus since
  if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto wallClock = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  const bool vsync = window.Vsync();
  const Rest* toyRest = engine.FindSystem<Rest>();
  FramePacer pacer;
  double last = wallClock();
  double lastTakeBack = last;
  std::optional<double> fillScreenAt;
  if (options.fullscreen.value_or(false)) fillScreenAt = last + kWindowManagerAnswers;
  pacer.Touched(last);
  engine.RunFrame(0);
  bool open = true;
  SDL_Event event;
  // Takes the event into the engine's input; true for a touch.
  auto take = [&] {
    open = Translate(event, engine, window, locked) && open;
    if (letGo && event.type == SDL_WINDOWEVENT) {
      lostSinceAside = lostSinceAside || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
      if (lostSinceAside && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        lock->Resume();
        Grab(window.Window());
        letGo = lostSinceAside = false;
      }
    }
    if (!IsTouch(event)) return false;
    pacer.Touched(wallClock());
    return true;
  };
  // Waits for a touch while the toy rests, taking the focus back under the
  // lock; false when the window closed or no event can come (then frames
  // go on at the pacer's rate rather than spin here).
  auto waitForTouch = [&] {
    while (open) {
      if (!locked) {
        if (!SDL_WaitEvent(&event)) return false;
        if (take()) return true;
      } else if (SDL_WaitEventTimeout(&event, static_cast<int>(Milliseconds(kTakeBackEvery)))) {
        if (take()) return true;
      } else if (!HasFocus(window.Window())) {
        TakeBack(window.Window());
      }
    }
    return false;
  };
  while (!engine.QuitRequested()) {
    while (SDL_PollEvent(&event)) take();
    if (!open || (options.seconds && GameTime() >= *options.seconds)) break;
    const double now = wallClock();
    if (fillScreenAt && now >= *fillScreenAt) {
      FillScreen(window.Window());
      fillScreenAt.reset();
    }
    if (locked && lock->SteppedAside() && !letGo) {
      LetGo(window.Window());
      letGo = true;
    }
    if (locked && !letGo && !HasFocus(window.Window()) && now - lastTakeBack >= kTakeBackEvery) {
      TakeBack(window.Window());
      lastTakeBack = now;
    }
    engine.RunFrame(std::clamp(static_cast<float>(now - last), 0.0f, kLongestFrame));
    last = now;
    pacer.SetReacting(ReactionPlays(engine), now);
    // Resting, nothing moves or sounds: no frame is drawn until a press or
    // a key, which the next frame answers at once.
    if (toyRest && toyRest->Resting() && waitForTouch()) {
      last = wallClock() - FramePacer::kPlayedInterval;
      continue;
    }
    const FrameRest rest = pacer.Rest(now, wallClock(), vsync);
    // A touch ends the rest at once: it is answered in a frame that starts
    // right away rather than when the rest would have ended.
    const double restEnds = wallClock() + rest.sleep + rest.wait;
    for (double left = rest.sleep + rest.wait; left > 0 && open; left = restEnds - wallClock()) {
      if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(Milliseconds(left)))) && take()) break;
    }
  }
  const bool written = audioLog.Write(engine);
  if (Prefs* prefs = Prefs::Opened()) prefs->Flush();
  // The engine owns the window: it is hidden first, and goes with the engine.
  SDL_HideWindow(window.Window());
  owned.reset();
  CloseSound(std::move(audio));
  if (!written) return 2;
  return 0;
}

bool SoundStillClosing() { return SoundClosing(); }
#else
bool SoundStillClosing() { return false; }
#endif

}  // namespace engine
