// An audio device that plays nothing: headless runs and tests, where the
// engine's own clock says what is playing.
#pragma once

#include "engine/audio/audio_device.h"

namespace engine {

class SilentDevice : public AudioDevice {
 public:
  Voice Start(const AudioClip&, float, bool) override { return {0, ++_serial}; }
  void Stop(Voice) override {}
  void SetVolume(Voice, float) override {}
  std::string Describe() const override { return "silent"; }

 private:
  uint64_t _serial = 0;
};

}  // namespace engine
