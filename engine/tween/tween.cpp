/*
 * Carries a typed value from start to end and implements the handles the game holds. To wraps the
 * getter and setter in a ValueTweener and registers it with the manager, which steps it later;
 * that gap is when the chained setters on the handle take effect. PropertyTweener turns elapsed
 * time into an eased fraction, and ValueTweener mixes the values and calls the setter. The game's
 * functions run through Guard, so a throwing one is contained at this boundary.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweener.h"

namespace engine {
namespace detail {
namespace {

// In this form f = 1 gives exactly b and f = 0 exactly a for finite values; a + (b - a) * f could
// miss b by rounding.
float Mix(float a, float b, float f) { return a * (1 - f) + b * f; }
Vector2 Mix(Vector2 a, Vector2 b, float f) { return {Mix(a.x, b.x, f), Mix(a.y, b.y, f)}; }
Vector3 Mix(Vector3 a, Vector3 b, float f) { return {Mix(a.x, b.x, f), Mix(a.y, b.y, f), Mix(a.z, b.z, f)}; }
// Overshooting eases must not push a channel out of 0..1.
Color Mix(Color a, Color b, float f) {
  return {Clamp01(Mix(a.r, b.r, f)), Clamp01(Mix(a.g, b.g, f)), Clamp01(Mix(a.b, b.b, f)), Clamp01(Mix(a.a, b.a, f))};
}

}  // namespace

/// The part of a value tween that does not depend on the value's type.
class PropertyTweener : public Tweener {
 public:
  PropertyTweener(TweenTarget target, float seconds) : _target(std::move(target)), _duration(seconds) {}

  void SetEase(Ease ease) { _ease = ease; }
  void SetLoops(int count, LoopType type) {
    // -3 becomes -1 (endless), 0 becomes 1 and 4 stays 4.
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
  }
  void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }

  bool Concerns(const void* key) const override { return _target.Key() == key; }

 protected:
  /// Sets the value at fraction `f` of the way from start to end; false
  /// when the game's setter threw.
  virtual bool Apply(float f) = 0;

  double Length() const override {
    // This comes before the loop count, so a zero-second tween ends even when endless. It also
    // keeps Show from dividing by zero, since Show only runs for a time before the end.
    if (_duration <= 0) return 0;
    return _loops < 0 ? std::numeric_limits<double>::infinity() : double(_duration) * _loops;
  }
  bool Alive() const override { return _target.Alive(); }

  void Show(double local) override {
    double loops = local / _duration;
    double loop = std::floor(loops);
    double progress = loops - loop;
    // With 0.5 s loops, 0.6 s in is loop 1 at progress 0.2. Yoyo mirrors that to 0.8 before
    // easing, so the way back retraces the same curve.
    if (_loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) progress = 1 - progress;
    if (Apply(Eased(_ease, static_cast<float>(progress)))) {
      Updated();
    } else {
      Kill();
    }
  }

  void ShowEnd(bool withCallbacks) override {
    // Two Yoyo loops finish back at the start value, three at the end value. The fraction is
    // exactly 0 or 1 and skips the ease, so the last value doesn't depend on the curve.
    bool backAtStart = _loopType == LoopType::Yoyo && _loops % 2 == 0;
    if (Apply(backAtStart ? 0.0f : 1.0f) && withCallbacks) Updated();
  }

 private:
  void Updated() {
    // Guard's result is dropped: a throwing OnUpdate doesn't end the tween, while a throwing
    // setter in Show does.
    if (_onUpdate) Guard(_onUpdate, [] { return "tween OnUpdate"; });
  }

  TweenTarget _target;
  float _duration;
  Ease _ease = Ease::OutQuad;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  std::function<void()> _onUpdate;
};

template <class T>
class ValueTweener final : public PropertyTweener {
 public:
  ValueTweener(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
      : PropertyTweener(std::move(target), seconds), _get(std::move(getter)), _set(std::move(setter)), _to(end) {}

 protected:
  bool Begin() override {
    // The start value is read once, after the delay. An empty or throwing getter returns false,
    // and EnsureBegun then kills the tween.
    return _get && Guard([&] { _from = _get(); }, [] { return "tween getter"; });
  }
  bool Apply(float f) override {
    return _set && Guard([&] { _set(Mix(_from, _to, f)); }, [] { return "tween setter"; });
  }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _from{};
  T _to;
};

}  // namespace detail

namespace {

// The cast is unchecked: a non-empty Tween must hold a PropertyTweener, as To ensures.
detail::PropertyTweener* Property(const std::shared_ptr<detail::Tweener>& tweener) {
  return static_cast<detail::PropertyTweener*>(tweener.get());
}

}  // namespace

void TweenHandle::Kill() {
  if (_tweener) _tweener->Kill();
}

void TweenHandle::Complete(bool withCallbacks) {
  if (_tweener) _tweener->Complete(withCallbacks);
}

bool TweenHandle::IsRunning() const { return _tweener && _tweener->IsRunning(); }

bool TweenHandle::IsComplete() const { return _tweener && _tweener->IsComplete(); }

WaitUntil TweenHandle::Wait() const {
  // The lambda holds its own reference, so waiting still works after the handle is gone and the
  // manager has dropped the tweener.
  return WaitUntil{[tweener = _tweener] { return !tweener || !tweener->IsRunning(); }};
}

Tween& Tween::SetEase(Ease ease) {
  if (_tweener) Property(_tweener)->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (_tweener) Property(_tweener)->SetLoops(count, type);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (_tweener) _tweener->SetDelay(seconds);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_tweener) Property(_tweener)->SetOnUpdate(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_tweener) _tweener->SetOnComplete(std::move(callback));
  return *this;
}

template <Tweenable T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float seconds) {
  // Written as a negated test so that NaN, which fails every comparison, is caught along with
  // infinity and negative values.
  if (!(std::isfinite(seconds) && seconds >= 0)) {
    Log::Warning("a tween was given " + std::to_string(seconds) + " seconds; it ends at once");
    seconds = 0;
  }
  auto tweener =
      std::make_shared<detail::ValueTweener<T>>(std::move(target), std::move(getter), std::move(setter), end, seconds);
  // The manager gets a copy of the pointer, so the tween runs on even if the returned handle is
  // discarded.
  Tweens().Add(tweener);
  return Tween(std::move(tweener));
}

// The body of To lives in this file, so each Tweenable type needs its line here, as well as a Mix
// overload.
template Tween To<float>(TweenTarget, std::function<float()>, std::function<void(float)>, float, float);
template Tween To<Color>(TweenTarget, std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween To<Vector2>(TweenTarget, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(TweenTarget, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);

}  // namespace engine
