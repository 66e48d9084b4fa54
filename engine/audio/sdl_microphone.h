// The desktop's default capture device through SDL (PulseAudio, PipeWire,
// ALSA, or the browser's getUserMedia in the web build), mono at 22,050 Hz,
// SDL converting from whatever the device gives. Paced, it hands over a
// frame's length of sound exactly, waiting for the device to capture it:
// a headless run that listens to a real microphone keeps up with the room.
#pragma once

#include <cstdint>

#include "engine/audio/microphone.h"

namespace engine {

class SdlMicrophone : public Microphone {
 public:
  static constexpr int kRate = 22050;

  explicit SdlMicrophone(bool paced = false) : _paced(paced) {}
  ~SdlMicrophone() override { Close(); }
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return _device != 0; }
  int SampleRate() const override { return kRate; }
  void Take(double seconds, std::vector<float>& into) override;

 private:
  uint32_t _device = 0;
  bool _paced;
  double _owed = 0;  // paced: samples due but not yet handed over
};

}  // namespace engine
