#include "engine/audio/audio_device.h"

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/web_audio_device.h"
#endif

namespace engine {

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
#endif
  if (auto device = SdlMixerDevice::Open(error)) {
    Log::Info("audio: " + device->Describe());
    return device;
  }
  Log::Warning("audio: no sound output (" + error + "); the game goes on silently");
  return std::make_unique<SilentDevice>(SilentDevice::kNoOutput);
}

}  // namespace engine
