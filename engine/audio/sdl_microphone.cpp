#include "engine/audio/sdl_microphone.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

bool SdlMicrophone::Open() {
  if (_device != 0) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _problem = std::string("no sound system for the microphone: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // No callback: what was captured waits in SDL's queue until Take, on the
  // game's own thread.
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device == 0) {
    _problem = std::string("no microphone can be opened: ") + SDL_GetError();
    return false;
  }
  _device = device;
  _owed = 0;
  _problem.clear();
  SDL_PauseAudioDevice(_device, 0);
  Log::Info("microphone: listening on the default capture device");
  return true;
}

void SdlMicrophone::Close() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  _device = 0;
  Log::Info("microphone: closed");
}

void SdlMicrophone::Take(double seconds, std::vector<float>& into) {
  if (_device == 0) return;
  float buffer[1024];
  if (!_paced) {
    while (uint32_t bytes = SDL_DequeueAudio(_device, buffer, sizeof buffer)) {
      into.insert(into.end(), buffer, buffer + bytes / sizeof(float));
    }
    return;
  }
  _owed += seconds * kRate;
  auto due = static_cast<uint32_t>(_owed);
  _owed -= due;
  // A device that stops delivering must not stop the game: it waits at most
  // twice the frame and half a second more, and hears silence for the rest.
  const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(seconds * 2000) + 500;
  while (SDL_GetQueuedAudioSize(_device) < due * sizeof(float) && SDL_GetTicks64() < deadline) SDL_Delay(1);
  while (due > 0) {
    const uint32_t want = std::min<uint32_t>(due, 1024) * sizeof(float);
    const uint32_t bytes = SDL_DequeueAudio(_device, buffer, want);
    const uint32_t got = bytes / sizeof(float);
    into.insert(into.end(), buffer, buffer + got);
    if (got == 0) {
      into.insert(into.end(), due, 0.0f);
      break;
    }
    due -= got;
  }
}

}  // namespace engine
