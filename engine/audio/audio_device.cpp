/*
 * Picks the sound output at start-up, falling back to silence instead of failing.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenBestDevice(bool headless) {
  // Returns before SDL_mixer is tried, so a headless run needs no sound card.
  if (headless) return std::make_unique<SilentDevice>();
  std::string error;
  if (auto device = SdlMixerDevice::Open(error)) {
    Log::Info("audio: " + device->Describe());
    return device;
  }
  Log::Warning("audio: no sound output (" + error + "); the game goes on silently");
  return std::make_unique<SilentDevice>(SilentDevice::kNoOutput);
}

}  // namespace engine
