#include "engine/audio/sdl_mixer_device.h"

#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
namespace {

/// A clip in the device's format, as a mixer chunk over our own buffer.
struct DeviceCopy {
  PcmFormat format;
  std::vector<uint8_t> pcm;
  Mix_Chunk* chunk = nullptr;

  DeviceCopy() = default;
  DeviceCopy(const DeviceCopy&) = delete;
  DeviceCopy& operator=(const DeviceCopy&) = delete;
  // Mix_FreeChunk also silences any channel still playing it, and is safe
  // after the device has closed.
  ~DeviceCopy() { Mix_FreeChunk(chunk); }
};

/// The mixer's post-mix hook: raises the mixing thread on its first buffer.
void RaiseOnFirstMix(void* priority, Uint8* /*stream*/, int /*bytes*/) {
  auto& got = *static_cast<std::atomic<MixingPriority>*>(priority);
  if (got.load(std::memory_order_relaxed) == MixingPriority::Unknown) got.store(RaiseMixingThread());
}

int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

Mix_Chunk* ChunkFor(const AudioClip& clip, PcmFormat format) {
  if (auto copy = std::static_pointer_cast<DeviceCopy>(clip.deviceCopy); copy && copy->format == format) {
    return copy->chunk;
  }
  if (clip.Frames() == 0) return nullptr;
  const auto& samples = clip.Samples();
  auto converted = ConvertPcm(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t),
                              {AUDIO_S16SYS, clip.Channels(), clip.SampleRate()}, format);
  if (!converted) {
    Log::Warning("audio: can't convert '" + clip.Name() + "' for the device: " + SDL_GetError());
    return nullptr;
  }
  auto copy = std::make_shared<DeviceCopy>();
  copy->format = format;
  copy->pcm = std::move(*converted);
  copy->chunk = Mix_QuickLoad_RAW(copy->pcm.data(), static_cast<Uint32>(copy->pcm.size()));
  if (!copy->chunk) {
    Log::Warning("audio: can't prepare '" + clip.Name() + "': " + Mix_GetError());
    return nullptr;
  }
  clip.deviceCopy = copy;
  return copy->chunk;
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error) {
  // Buffers this short run dry when the mixing thread waits behind others:
  // SDL asks the desktop's RealtimeKit for real-time scheduling, and the
  // thread's first buffer asks the kernel when that was refused.
  SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts to whatever the hardware wants, so the
  // clips need converting only from mono to stereo. 256 frames (11.6 ms) a
  // buffer: a press is heard within a frame and 15 ms at a desktop's sound
  // server, where 512 took twice that (docs/performance.md).
  if (!OpenOutput(error)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(OutputFormat()));
}

bool SdlMixerDevice::OpenOutput(std::string& error) {
  if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    return false;
  }
  Mix_AllocateChannels(kVoices);
  return true;
}

PcmFormat SdlMixerDevice::OutputFormat() {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return {format, channels, rate};
}

SdlMixerDevice::SdlMixerDevice(PcmFormat format) : _format(format), _serials(kVoices, 0) {
  Mix_SetPostMix(RaiseOnFirstMix, &_priority);
}

SdlMixerDevice::~SdlMixerDevice() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::TellPriority() {
  const MixingPriority priority = _priority;
  if (_toldPriority || priority == MixingPriority::Unknown) return;
  _toldPriority = true;
  if (priority == MixingPriority::Normal) {
    Log::Info(
        "audio: the mixing thread runs at normal priority (no real-time or raised priority allowed); "
        "on a busy computer the sound may crackle");
  } else {
    Log::Debug("audio: mixing thread priority: " + MixingPriorityName(priority));
  }
}

void SdlMixerDevice::SetResting([[maybe_unused]] bool resting) {
#ifndef __EMSCRIPTEN__
  if (resting == _closed) return;
  if (resting) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    _closed = true;
    return;
  }
  std::string error;
  if (!OpenOutput(error)) {
    Log::Warning("audio: the sound output can't be opened again after the rest (" + error +
                 "); the game goes on silent");
    return;
  }
  _closed = false;
  _format = OutputFormat();
  // A new mixing thread: it is raised again on its first buffer.
  _priority = MixingPriority::Unknown;
#endif
}

Voice SdlMixerDevice::Start(const AudioClip& clip, float volume, bool loop) {
  if (_closed) return {};
  TellPriority();
  Mix_Chunk* chunk = ChunkFor(clip, _format);
  if (!chunk) return {};
  int channel = 0;
  while (channel < kVoices && Mix_Playing(channel)) ++channel;
  if (channel == kVoices) {
    Log::Warning(fmt::format("audio: all {} voices are busy; '{}' is not heard", kVoices, clip.Name()));
    return {};
  }
  // The volume goes first so the clip never starts at the channel's old one.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("audio: can't play '" + clip.Name() + "': " + Mix_GetError());
    return {};
  }
  _serials[channel] = _nextSerial++;
  return {channel, _serials[channel]};
}

bool SdlMixerDevice::Owns(Voice voice) const {
  return voice && voice.channel >= 0 && voice.channel < kVoices && _serials[voice.channel] == voice.serial;
}

void SdlMixerDevice::Stop(Voice voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void SdlMixerDevice::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

bool SdlMixerDevice::IsSounding(Voice voice) const { return Owns(voice) && Mix_Playing(voice.channel); }

float SdlMixerDevice::VolumeOf(Voice voice) const {
  return Owns(voice) ? static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME : 0;
}

std::string SdlMixerDevice::Describe() const {
  return fmt::format("SDL_mixer {} Hz, {} channels, {} voices", _format.rate, _format.channels, kVoices);
}

}  // namespace engine
