#include "engine/app/window_run.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kLongestFrame = 0.1f;
constexpr uint32_t kCappedFrameMs = 16;

/// Turns one SDL event into engine input; false when the window closes.
bool Translate(const SDL_Event& e, Engine& engine, SdlBackend& window) {
  InputQueue& input = engine.Input();
  auto view = [&](float x, float y) { return window.WindowToView({x, y}); };
  auto fingerView = [&](float nx, float ny) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Window(), &w, &h);
    return view(nx * static_cast<float>(w), ny * static_cast<float>(h));
  };
  // Touch screens also send mouse events for the first finger; those are skipped.
  switch (e.type) {
    case SDL_QUIT:
      return false;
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
      if (!e.key.repeat) input.Push(KeyEvent{SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

int RunWindowed(Engine& engine, SdlBackend& window, const AppOptions& options) {
  if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  engine.RunFrame(0);
  while (!engine.QuitRequested()) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) open = Translate(event, engine, window) && open;
    if (!open) break;
    uint64_t now = SDL_GetPerformanceCounter();
    float elapsed = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine.RunFrame(std::clamp(elapsed, 0.0f, kLongestFrame));
    if (!window.Vsync()) {
      uint64_t spent = (SDL_GetPerformanceCounter() - now) * 1000 / SDL_GetPerformanceFrequency();
      if (spent < kCappedFrameMs) SDL_Delay(static_cast<uint32_t>(kCappedFrameMs - spent));
    }
  }
  return 0;
}

}  // namespace engine
