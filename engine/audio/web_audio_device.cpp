/*
 * Passes voice commands to the page's mixer through small JavaScript bridges and keeps just enough
 * state to recognise its own voices. Start takes a new serial, has SentId send or queue the clip's
 * samples, and records the serial under the slot the page returns. Stop and SetVolume go through
 * only while that slot still carries the voice's serial. Clips started before they are decoded sit
 * in Waiting until DecodeWaiting sends them.
 */
#include "engine/audio/web_audio_device.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, OpenMixer, (), { return Module.sound.open(); });
// The shift turns a byte address into an index of 16-bit values. slice copies the samples, so the
// page doesn't depend on the program's memory afterwards.
EM_JS(void, SendClip, (int id, const int16_t* samples, int count, int channels, int rate), {
  Module.sound.clip(id, HEAP16.slice(samples >> 1, (samples >> 1) + count), channels, rate);
});
EM_JS(void, ForgetClip, (int id), { Module.sound.forget(id); });
// Serials cross as doubles, which hold whole numbers exactly up to 2^53.
EM_JS(int, StartVoice, (int clip, float volume, bool loop, double serial), {
  return Module.sound.start(clip, volume, loop, serial);
});
EM_JS(void, StopVoice, (int slot, double serial), { Module.sound.stop(slot, serial); });
EM_JS(void, SetVoiceVolume, (int slot, double serial, float volume), { Module.sound.volume(slot, serial, volume); });
// clang-format on

void Send(int id, const AudioClip& clip) {
  SendClip(id, clip.Samples().data(), static_cast<int>(clip.Samples().size()), clip.Channels(), clip.SampleRate());
}

struct SentClip;
// Plain pointers that own nothing: each SentClip takes itself out when destroyed, so DecodeWaiting
// never follows a dead one.
std::vector<SentClip*> Waiting;  // clips started before they were decoded, to send at DecodeWaiting

/// A clip's samples held by the page's mixer, let go with the clip.
struct SentClip {
  int id;
  const AudioClip& clip;
  SentClip(int id, const AudioClip& clip) : id(id), clip(clip) {}
  // Not copyable, because a copy's destructor would make the page forget an id still in use.
  SentClip(const SentClip&) = delete;
  SentClip& operator=(const SentClip&) = delete;
  ~SentClip() {
    std::erase(Waiting, this);
    ForgetClip(id);
  }
};

/// The mixer's number for `clip`, its samples sent on first play; one
/// still to decode waits for DecodeWaiting.
int SentId(const AudioClip& clip) {
  // The cast is right only for a deviceCopy set by this function.
  if (clip.deviceCopy) return static_cast<const SentClip*>(clip.deviceCopy.get())->id;
  static int last = 0;
  auto sent = std::make_shared<SentClip>(++last, clip);
  if (clip.Decoded()) {
    Send(sent->id, clip);
  } else {
    Waiting.push_back(sent.get());
  }
  // This makes the clip the owner. Without it the SentClip would die on return and the id just
  // handed out would be forgotten.
  clip.deviceCopy = sent;
  return sent->id;
}

}  // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(std::string& error) {
  const int rate = OpenMixer();
  if (rate <= 0) {
    error = "the browser has no AudioWorklet";
    return nullptr;
  }
  // Switched on only once the mixer has opened, so a failed Open leaves decoding as it was.
  AudioClip::DecodeWhenNeeded(true);
  return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(rate));
}

void WebAudioDevice::DecodeWaiting() {
  AudioClip::DecodeWhenNeeded(false);
  // The list is emptied as it is taken, so calling this again doesn't send the same clips twice.
  for (const SentClip* sent : std::exchange(Waiting, {})) Send(sent->id, sent->clip);
}

Voice WebAudioDevice::Start(const AudioClip& clip, float volume, bool loop) {
  // A clip still to decode may turn out empty: the mixer ends its voice then.
  if (clip.Decoded() && clip.Frames() == 0) return {};
  const uint64_t serial = _nextSerial++;
  const int slot = StartVoice(SentId(clip), Clamp01(volume), loop, static_cast<double>(serial));
  // Also guards the index into _serials below. The serial already taken is simply skipped.
  if (slot < 0 || slot >= kVoices) {
    Log::Warning(fmt::format("audio: all {} voices are busy; '{}' is not heard", kVoices, clip.Name()));
    return {};
  }
  // Overwriting the entry ends the previous voice's claim to this slot, so its handle can't stop
  // or change the new one.
  _serials[slot] = serial;
  return {slot, serial};
}

// True doesn't mean the voice is still sounding: the entry stays after a stop or a natural end,
// until the slot is used again. The serial therefore goes along with each command to the page.
bool WebAudioDevice::Owns(Voice voice) const {
  return voice && voice.channel >= 0 && voice.channel < kVoices && _serials[voice.channel] == voice.serial;
}

void WebAudioDevice::Stop(Voice voice) {
  if (Owns(voice)) StopVoice(voice.channel, static_cast<double>(voice.serial));
}

void WebAudioDevice::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) SetVoiceVolume(voice.channel, static_cast<double>(voice.serial), Clamp01(volume));
}

std::string WebAudioDevice::Describe() const {
  return fmt::format("Web Audio {} Hz, 2 channels, {} voices", _rate, kVoices);
}

}  // namespace engine
