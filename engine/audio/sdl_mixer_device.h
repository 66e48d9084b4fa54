// Real sound through SDL_mixer: one mixer channel per voice, clips turned
// into the device's sample format on their first play.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixing_priority.h"
#include "engine/audio/pcm_convert.h"

namespace engine {

class SdlMixerDevice : public AudioDevice {
 public:
  /// Opens the default output: 22050 Hz stereo (the rate of the game's
  /// clips; SDL converts for the hardware), kBufferFrames-frame buffers, 32 voices.
  /// nullptr with the reason in `error` when there is no usable output.
  static std::unique_ptr<SdlMixerDevice> Open(std::string& error);
  /// Halts every voice and closes the output. Clips may outlive the device.
  ~SdlMixerDevice() override;

  /// Also tells the log, once, what priority the mixing thread got.
  Voice Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  std::string Describe() const override;
  /// Closes the output while resting, so its threads and the sound server's
  /// stream cost nothing, and opens it again after; a reopening that fails
  /// leaves the game silent, with a log line. In the browser the page's
  /// hold suspends the sound instead.
  void SetResting(bool resting) override;

  /// Whether the voice's channel is still sounding it.
  bool IsSounding(Voice voice) const;
  /// The voice's channel volume, 0..1 (in steps of 1/128).
  float VolumeOf(Voice voice) const;

  static constexpr int kVoices = 32;
  static constexpr int kBufferFrames = 256;

 private:
  explicit SdlMixerDevice(PcmFormat format);
  /// Opens SDL_mixer's output as Open describes; false with the reason in `error`.
  static bool OpenOutput(std::string& error);
  /// The output's sample format now.
  static PcmFormat OutputFormat();
  bool Owns(Voice voice) const;
  /// Logs the mixing thread's priority the first time it is known.
  void TellPriority();

  PcmFormat _format;
  std::vector<uint64_t> _serials;  // the voice each channel plays or played last
  uint64_t _nextSerial = 1;
  std::atomic<MixingPriority> _priority{MixingPriority::Unknown};  // written by the mixing thread
  bool _toldPriority = false;
  bool _closed = false;  // resting, or a reopening failed: nothing starts
};

}  // namespace engine
