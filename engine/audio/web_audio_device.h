// The browser's sound output: the voices are mixed on the browser's audio
// thread by the page's AudioWorklet (web/sound.js), which holds each clip's
// samples once they are sent. The page's one thread only says what starts,
// stops and changes volume, so a press is heard at the audio thread's next
// 128 frames, and nothing the page's thread does (drawing, the browser
// holding its tasks back after a touch) ever leaves the output short.
// Browsers play no sound before the first touch: until the menu is on
// screen, clips are decoded when first played, and those started meanwhile
// (the menu's music) are decoded and sent once it is (DecodeWaiting).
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
  /// `error`, where the browser has no AudioWorklet. Opened, clips loaded
  /// are decoded when needed (AudioClip::DecodeWhenNeeded) until DecodeWaiting.
  static std::unique_ptr<WebAudioDevice> Open(std::string& error);

  /// The first frame is on screen: every clip loaded so far is decoded, the
  /// ones started before are sent to the mixer (whose voices begin once
  /// their clip is there), and later clips are decoded when loaded.
  void DecodeWaiting();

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
