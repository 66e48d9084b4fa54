/*
 * Checks the input at each step and moves through three states: Awake, Settling while the sounds
 * fade, and Resting once they are stopped and frames are held. Settle notes each playing source
 * and its volume in _faded; Sleep stops those sources, and Wake, which can come during the fade or
 * the rest, gives them their volumes back.
 */
#include "engine/app/rest.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/system.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void Rest::Step() {
  const double now = GameTime();
  if (_engine.Input().HasTouch()) {
    _lastTouch = now;
    if (_state != State::Awake) Wake();
    return;
  }
  // Placed after the input test, so a rest already begun still ends at a press when the wait is
  // set to 0.
  if (_after <= 0) return;
  if (_state == State::Awake && now - _lastTouch >= _after) {
    Settle();
  } else if (_state == State::Settling && now - _settledAt >= kSettleSeconds) {
    Sleep();
  }
}

void Rest::Settle() {
  _state = State::Settling;
  _settledAt = GameTime();
  _faded.clear();
  if (const AudioSystem* audio = _engine.FindSystem<AudioSystem>()) {
    for (AudioSource* source : audio->ActiveSources()) {
      if (!source->IsPlaying()) continue;
      _faded.push_back({Ref<AudioSource>(source), source->Volume()});
      FadeVolume(*source, 0, static_cast<float>(kSettleSeconds));
    }
  }
  OnRest.Raise();
}

void Rest::Sleep() {
  _state = State::Resting;
  for (Stopped& faded : _faded) {
    if (faded.source) faded.source->Stop();
  }
  if (AudioSystem* audio = _engine.FindSystem<AudioSystem>()) audio->Device().SetResting(true);
  // Remembered so that Wake turns this back on only where it was on before.
  _screenWasKept = ScreenKeptAwake();
  KeepScreenAwake(false);
  _engine.HoldFrames(true);
}

void Rest::Wake() {
  const bool rested = _state == State::Resting;
  _state = State::Awake;
  _engine.HoldFrames(false);
  if (rested) {
    if (AudioSystem* audio = _engine.FindSystem<AudioSystem>()) audio->Device().SetResting(false);
    if (_screenWasKept) KeepScreenAwake(true);
  }
  for (Stopped& faded : _faded) {
    if (!faded.source) continue;
    // The fade has to go before the volume is set, or it would keep pulling the source toward 0.
    KillTweens(faded.source);
    faded.source->SetVolume(faded.volume);
    // A one-off sound that was cut off stays so; the music comes back.
    if (rested && faded.source->Loop()) faded.source->Play();
  }
  _faded.clear();
  OnWake.Raise();
}

Rest& InstallRest(Engine& engine) { return engine.AddSystem(Phase::Input, std::make_unique<Rest>(engine)); }

Rest* CurrentRest() { return Engine::HasCurrent() ? Engine::Current().FindSystem<Rest>() : nullptr; }

}  // namespace engine
