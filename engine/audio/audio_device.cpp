#include "engine/audio/audio_device.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/web_audio_device.h"
#else
#include "engine/audio/pulse_device.h"
#endif

namespace engine {
namespace {

/// Whether the sound server is the output: unless SDL_AUDIODRIVER names
/// another of SDL's drivers (the tests' dummy, a sound card's ALSA).
[[maybe_unused]] bool ServerWanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || !*driver) return true;
  const std::string_view named = driver;
  return named == "pulseaudio" || named == "pipewire";
}

}  // namespace

std::unique_ptr<AudioDevice> OpenBestDevice(bool headless) {
  if (headless) return std::make_unique<SilentDevice>();
  std::string error;
#ifdef __EMSCRIPTEN__
  // Mixed on the browser's audio thread; SDL's output mixes on the page's.
  if (auto device = WebAudioDevice::Open(error)) {
    Log::Info("audio: " + device->Describe());
    return device;
  }
  Log::Info("audio: " + error + "; SDL_mixer mixes on the page's thread");
#else
  // The engine's own stream keeps long buffers and writes a press again
  // over them; SDL's wakes every 3 ms (docs/performance.md).
  if (ServerWanted()) {
    if (auto device = PulseDevice::Open(error)) {
      Log::Info("audio: " + device->Describe());
      return device;
    }
    Log::Info("audio: no sound server (" + error + "); SDL_mixer plays");
  }
#endif
  if (auto device = SdlMixerDevice::Open(error)) {
    Log::Info("audio: " + device->Describe());
    return device;
  }
  Log::Warning("audio: no sound output (" + error + "); the game goes on silently");
  return std::make_unique<SilentDevice>(SilentDevice::kNoOutput);
}

}  // namespace engine
