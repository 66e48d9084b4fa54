/*
 * Keeps the list of tweeners and on each step brings those that no sequence has adopted to the
 * time since they were added, then sweeps out the adopted and the ended. Completing or killing by
 * target goes over the same list but leaves the entries in place until the next sweep. The free
 * functions act on the current engine's manager, creating it when there is none.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweener.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Step() {
  double now = GameTime();
  // Callbacks may add tweens (pushed behind `count`, stepped next frame) and
  // complete or kill any tween; nothing leaves the list before the sweep, so
  // the raw pointer stays valid even when the list grows.
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    detail::Tweener* tweener = _tweens[i].get();
    // Time counts from the start instead of adding up frame lengths: a tween added at 2.0 s is
    // brought to 0.5 when the clock reads 2.5.
    if (!tweener->nested) tweener->AdvanceTo(now - tweener->startTime);
  }
  std::erase_if(_tweens, [](const auto& t) { return t->nested || !t->IsRunning(); });
}

void TweenManager::Add(std::shared_ptr<detail::Tweener> tweener) {
  tweener->startTime = GameTime();
  _tweens.push_back(std::move(tweener));
}

template <class F>
int TweenManager::ForEachOn(const TweenTarget& target, F&& act) {
  int done = 0;
  // Tweens started by callbacks inside `act` land behind `count` and are left alone. IsRunning is
  // asked at each turn, since an earlier callback may have ended a later tween.
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    detail::Tweener* tweener = _tweens[i].get();
    if (!tweener->nested && tweener->IsRunning() && tweener->Concerns(target.Key()) && act(*tweener)) ++done;
  }
  return done;
}

int TweenManager::CompleteTweens(const TweenTarget& target, bool withCallbacks) {
  return ForEachOn(target, [withCallbacks](detail::Tweener& t) { return t.Complete(withCallbacks); });
}

int TweenManager::KillTweens(const TweenTarget& target) {
  return ForEachOn(target, [](detail::Tweener& t) {
    t.Kill();
    return true;
  });
}

size_t TweenManager::RunningCount() const {
  return std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->nested && t->IsRunning(); });
}

bool TweenManager::AnyEnding() const {
  return std::any_of(_tweens.begin(), _tweens.end(),
                     [](const auto& t) { return !t->nested && t->IsRunning() && std::isfinite(t->Span()); });
}

TweenManager& InstallTweens(Engine& engine) {
  if (TweenManager* installed = engine.FindSystem<TweenManager>()) return *installed;
  return engine.AddSystem(Phase::Tweens, std::make_unique<TweenManager>());
}

TweenManager& Tweens() { return InstallTweens(Engine::Current()); }

int CompleteTweens(const TweenTarget& target, bool withCallbacks) {
  return Tweens().CompleteTweens(target, withCallbacks);
}

int KillTweens(const TweenTarget& target) { return Tweens().KillTweens(target); }

}  // namespace engine
