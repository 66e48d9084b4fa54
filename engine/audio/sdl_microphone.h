// The desktop's default capture device through SDL (PulseAudio, PipeWire,
// ALSA, or the browser's getUserMedia in the web build), mono at 22,050 Hz,
// SDL converting from whatever the device gives.
#pragma once

#include <cstdint>

#include "engine/audio/microphone.h"

namespace engine {

class SdlMicrophone : public Microphone {
 public:
  static constexpr int kRate = 22050;

  ~SdlMicrophone() override { Close(); }
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return _device != 0; }
  int SampleRate() const override { return kRate; }
  void Take(double seconds, std::vector<float>& into) override;

 private:
  uint32_t _device = 0;
};

}  // namespace engine
