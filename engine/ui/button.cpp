#include "engine/ui/button.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

// What is left of the way to the target shrinks e-fold every 40 ms: a
// third of it in a 60 Hz frame, nine tenths in a tenth of a second, alike
// on any frame rate.
constexpr float kPressEase = 0.04f;
constexpr float kPressSettled = 1e-3f;
// A tap's press and release may come in one frame: it still dips this long.
constexpr double kShortestPress = 0.1;

}  // namespace

void Button::Click() {
  if (!Interactable()) return;
  for (const Binding& binding : std::vector<Binding>(_onClick)) CallBinding(binding, binding.argument, *this);
  Guard([&] { _clicked.Raise(); }, [&] { return Describe() + " OnClick"; });
}

void Button::OnPointerDown(Vector2) { _shownUntil = GameTime() + kShortestPress; }

void Button::OnPointerUp(Vector2, bool overThis) {
  if (overThis) Click();
}

void Button::SetPressedScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) {
    Log::Warning(Describe() + ": a pressed scale must be positive; keeping 0.9");
    scale = 0.9f;
  }
  _pressedScale = scale;
}

void Button::Update() {
  // The router's record of held pointers, not a count of downs and ups,
  // so that a release it never passes on (the button was hidden, the
  // pointer pressed elsewhere again) can't leave the button pressed.
  InputRouter* router = CurrentInputRouter();
  bool held = GameTime() < _shownUntil || (router && router->Holds(*this));
  float target = _pressFeedback && held ? 1.0f : 0.0f;
  _press = target + (_press - target) * std::exp(-FrameDuration() / kPressEase);
  if (std::abs(_press - target) < kPressSettled) _press = target;
}

}  // namespace engine
