// Where sound goes: a set of voices that each play one clip. The engine
// keeps time by the game's clock, so a device only makes sound and never
// reports back; PulseDevice plays to the desktop's sound server,
// SdlMixerDevice elsewhere, WebAudioDevice in the browser, SilentDevice is
// for headless runs and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// A started clip on a device; empty (false) when none could be started.
/// A voice whose clip ended may be reused: the serial tells them apart.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;

  explicit operator bool() const { return serial != 0; }
  bool operator==(const Voice&) const = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Starts `clip` from its beginning at `volume` (0..1), over and over when
  /// `loop`; an empty Voice when no voice is free.
  virtual Voice Start(const AudioClip& clip, float volume, bool loop) = 0;
  /// Silences the voice; one that already ended, or was reused, is left alone.
  virtual void Stop(Voice voice) = 0;
  /// `volume` 0..1.
  virtual void SetVolume(Voice voice, float volume) = 0;
  /// What it is, for the log: "SDL_mixer 22050 Hz, 2 channels, 32 voices".
  virtual std::string Describe() const = 0;
  /// Whether it stands for the sound output: false only where the machine
  /// has none, so that the game can show its volume controls as off.
  virtual bool HasOutput() const { return true; }
  /// While the toy rests nothing plays: a device may let its output go then
  /// (true), and has it back before the next Start (false).
  virtual void SetResting(bool /*resting*/) {}
};

/// The silent device, standing in for the output, when `headless`;
/// otherwise, on the desktop, the sound server's stream unless
/// SDL_AUDIODRIVER names another driver, then (one log line when no server
/// answers) SDL_mixer on the default output, or, when there is no sound
/// card or it fails to open, one log line and a silent device without
/// output: the game goes on without sound.
std::unique_ptr<AudioDevice> OpenBestDevice(bool headless);

}  // namespace engine
