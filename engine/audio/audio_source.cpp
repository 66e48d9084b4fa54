#include "engine/audio/audio_source.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == _loop) return;
  // Keep the current pass: the source now ends where that pass ends.
  if (!loop && IsPlaying()) _startTime = GameTime() - Time();
  _loop = loop;
}

void AudioSource::Play() {
  if (!_clip) {
    // Once: a clip that failed to load was told by its loader, and a scene's
    // music asked to play on every visit would repeat it.
    if (!std::exchange(_toldNoClip, true)) Log::Warning(Describe() + ": Play without a clip");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(Describe() + ": Play while disabled or inactive");
    return;
  }
  Stop();
  _playing = true;
  _startTime = GameTime();
  if (_system) _system->Started(*this);
}

void AudioSource::Stop() {
  if (!_playing) return;
  const bool audible = IsPlaying();
  _playing = false;
  if (_system) _system->Stopped(*this, audible);
}

bool AudioSource::IsPlaying() const {
  if (!_playing || !_clip) return false;
  // A looped clip still to decode (the browser's start) plays until it turns out empty.
  if (_loop && !_clip->Decoded()) return true;
  return _clip->Frames() > 0 && (_loop || GameTime() < _startTime + _clip->Length());
}

float AudioSource::Time() const {
  if (!IsPlaying()) return 0;
  const double elapsed = GameTime() - _startTime;
  return static_cast<float>(_loop ? std::fmod(elapsed, static_cast<double>(_clip->Length())) : elapsed);
}

void AudioSource::OnEnable() {
  _system = Engine::Current().FindSystem<AudioSystem>();
  if (_system) _system->Add(*this);
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_system) _system->Remove(*this);
}

}  // namespace engine
