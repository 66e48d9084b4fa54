// The browser's sound output: the voices are mixed on the browser's audio
// thread by the page's AudioWorklet (web/sound.js), which holds each clip's
// samples once they are sent. The page's one thread only says what starts,
// stops and changes volume, so a press is heard at the audio thread's next
// 128 frames, and nothing the page's thread does (drawing, the browser
// holding its tasks back after a touch) ever leaves the output short.
// Browser build only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
 public:
  /// The page's mixer on a new AudioContext; nullptr, with the reason in
  /// `error`, where the browser has no AudioWorklet.
  static std::unique_ptr<WebAudioDevice> Open(std::string& error);

  Voice Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  /// "Web Audio 44100 Hz, 2 channels, 32 voices".
  std::string Describe() const override;

  static constexpr int kVoices = 32;

 private:
  explicit WebAudioDevice(int rate) : _rate(rate), _serials(kVoices, 0) {}
  bool Owns(Voice voice) const;

  int _rate;                       // the context's, which the mixer resamples every clip to
  std::vector<uint64_t> _serials;  // of the voice last started on each slot
  uint64_t _nextSerial = 1;
};

}  // namespace engine
