// An audio device that plays nothing: headless runs and tests, where the
// engine's own clock says what is playing.
#pragma once

#include "engine/audio/audio_device.h"

namespace engine {

class SilentDevice : public AudioDevice {
 public:
  struct NoOutput {};
  static constexpr NoOutput kNoOutput{};

  /// Stands in for the output (headless runs, tests).
  SilentDevice() = default;
  /// What is left on a machine without a sound output.
  explicit SilentDevice(NoOutput) : _output(false) {}

  Voice Start(const AudioClip&, float, bool) override { return {0, ++_serial}; }
  void Stop(Voice) override {}
  void SetVolume(Voice, float) override {}
  std::string Describe() const override { return _output ? "silent" : "silent (no sound output)"; }
  bool HasOutput() const override { return _output; }

 private:
  uint64_t _serial = 0;
  bool _output = true;
};

}  // namespace engine
