/*
 * Turns the play state that sources keep by game time into device calls and journal entries. A
 * source joins the list when enabled and reports its starts and stops at once; Step then polls it,
 * ending the voice once the clip has run out and passing on volume changes. One-shots have no
 * source, so the system itself holds their voice, end time and clip. PlayClipAtPoint and the
 * silence functions look the system up in the current engine and do without it when there is none.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace engine {

void AudioSystem::Step() {
  const double now = GameTime();
  for (AudioSource* source : _sources) {
    if (!source->_playing) continue;
    // Clearing the flag here makes a later AudioSource::Stop return early, so a clip that ran out
    // is neither stopped twice nor journaled as stopped.
    if (!source->IsPlaying()) {
      source->_playing = false;
      _device.Stop(std::exchange(source->_voice, {}));
      continue;
    }
    const float volume = Clamp01(source->_volume);
    // Looping was turned on after a plain start: the device's voice has run out.
    if (source->_loop && !source->_voiceLoops && now >= source->_startTime + source->_clip->Length()) {
      // A 2 s clip started at time 10 and set to loop at 11 gets here on the first step from 12
      // on. _startTime stays 10, so Time() wraps around without a jump.
      _device.Stop(source->_voice);
      source->_voice = _device.Start(*source->_clip, volume, true);
      source->_voiceLoops = true;
      source->_deviceVolume = volume;
    }
    // Both sides are clamped values: a change from 1.5 to 2 sends nothing to the device.
    if (volume != source->_deviceVolume) {
      _device.SetVolume(source->_voice, volume);
      source->_deviceVolume = volume;
      // Set before the first step since it started (a scene's music, turned
      // down in its Start): the journal tells the volume it is heard at.
      if (source->_startStep == _steps) _journal.SetVolume(source->_startEntry, volume);
    }
  }
  // The voice is stopped before its entry goes, as the entry keeps the clip alive while it sounds.
  std::erase_if(_oneShots, [&](const OneShot& shot) {
    if (now < shot.end) return false;
    _device.Stop(shot.voice);
    return true;
  });
  // Counted last: during a source's first step _startStep still equals _steps, and from the next
  // step on it no longer does.
  ++_steps;
}

size_t AudioSystem::OneShotsPlaying() const {
  const double now = GameTime();
  return static_cast<size_t>(
      std::count_if(_oneShots.begin(), _oneShots.end(), [now](const OneShot& shot) { return now < shot.end; }));
}

void AudioSystem::PlayOneShot(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  const float clamped = Clamp01(volume);
  // Adding 0 turns -0 into 0, so the journal reads the same on every machine.
  Note(AudioEvent::OneShot,
       fmt::format("@({:.2f}, {:.2f}, {:.2f})", position.x + 0.0f, position.y + 0.0f, position.z + 0.0f), *clip,
       clamped);
  const Voice voice = _device.Start(*clip, clamped, false);
  const double end = GameTime() + clip->Length();
  // The clip is moved only now because the lines above still read it.
  _oneShots.push_back({voice, end, std::move(clip)});
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::Started(AudioSource& source) {
  const float volume = Clamp01(source._volume);
  source._voice = _device.Start(*source._clip, volume, source._loop);
  source._voiceLoops = source._loop;
  source._deviceVolume = volume;
  // The index the new entry will get, so it must be taken before Note appends it.
  source._startEntry = _journal.Entries().size();
  source._startStep = _steps;
  Note(AudioEvent::Start, source.Object().Path(), *source._clip, volume);
}

// The source works out `audible` before it clears its playing flag. A clip that ran out since the
// last step still gives up its voice here, but adds no Stop entry.
void AudioSystem::Stopped(AudioSource& source, bool audible) {
  _device.Stop(std::exchange(source._voice, {}));
  if (audible) Note(AudioEvent::Stop, source.Object().Path(), *source._clip, Clamp01(source._volume));
}

void AudioSystem::Note(AudioEvent event, std::string source, const AudioClip& clip, float volume) {
  _journal.Add({GameTime(), event, std::move(source), clip.Name(), volume});
}

bool AudioSystem::HeldSilent(std::string_view channel) const { return _heldSilent && !_released.contains(channel); }

void AudioSystem::ReleaseSilence(std::string_view channel) {
  // A release without a hold in force is not remembered, so it can't exempt the channel from a
  // later HoldSilent.
  if (_heldSilent) _released.emplace(channel);
}

AudioSystem& InstallAudio(Engine& engine, AudioDevice& device) {
  return engine.AddSystem(Phase::Audio, std::make_unique<AudioSystem>(device));
}

void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint without a clip");
    return;
  }
  if (!Engine::HasCurrent()) return;
  if (AudioSystem* audio = Engine::Current().FindSystem<AudioSystem>()) {
    audio->PlayOneShot(std::move(clip), position, volume);
  }
}

}  // namespace engine

namespace engine {
namespace {

AudioSystem* CurrentAudio() { return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr; }

}  // namespace

bool HeldSilent(std::string_view channel) {
  AudioSystem* audio = CurrentAudio();
  return audio && audio->HeldSilent(channel);
}

void ReleaseSilence(std::string_view channel) {
  if (AudioSystem* audio = CurrentAudio()) audio->ReleaseSilence(channel);
}

bool HasSoundOutput() {
  AudioSystem* audio = CurrentAudio();
  return audio && audio->Device().HasOutput();
}

}  // namespace engine
