// Sound straight to the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio service), mixed by the engine's VoiceMix on a thread of
// libpulse's ("ToyPhoneSound"). The stream keeps a long buffer, so the
// server asks for more only every kRequestMs while nothing but the music
// plays; a press's voice is added onto what is written and not yet heard,
// from just past the server's read point, and that stretch is written again
// (the server rewinds its sink for it). Stop and SetVolume take effect from
// the same point. Desktop Linux only; OpenBestDevice falls back on SDL_mixer
// where no server answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_mix.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace engine {

class PulseDevice : public AudioDevice {
 public:
  /// A stream to the default output of the sound server that the
  /// environment names (never one started for us); nullptr with the reason
  /// in `error` when none answers.
  static std::unique_ptr<PulseDevice> Open(std::string& error);
  /// Ends the stream; clips may outlive the device.
  ~PulseDevice() override;

  Voice Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  /// "PulseAudio 22050 Hz, 2 channels, 32 voices, 250 ms buffer".
  std::string Describe() const override;
  /// Ends the stream while resting, so neither the server nor our thread
  /// wakes, and connects again after; a connection that fails leaves the
  /// game silent, with a log line.
  void SetResting(bool resting) override;

  /// The game's clips' rate: the stream's, so that they need no resampling.
  static constexpr int kRate = 22050;
  /// The buffer the server keeps, and the room it waits for before asking.
  static constexpr int kTargetMs = 250;
  static constexpr int kRequestMs = 100;
  /// How far past the server's read point a change is written: the time the
  /// write takes to reach the server and its sink to rewind.
  static constexpr int kMarginMs = 8;

 private:
  PulseDevice() = default;
  /// Connects to the server and opens the stream; false with the reason in `error`.
  bool Connect(std::string& error);
  /// Ends the stream and the connection, and forgets every voice.
  void Disconnect();

  /// A change asked for on the game's thread, made at the next read point.
  struct Change {
    enum class Kind { Begin, Stop, Volume } kind;
    Voice voice;
    float volume = 0;
  };
  /// Queues `change` and asks the server where it reads (the lock held).
  void Ask(Change change);

  // On libpulse's thread, the lock held.
  static void OnWritable(pa_stream* stream, size_t bytes, void* self);
  static void OnTiming(pa_stream* stream, int success, void* self);
  /// Sends frames [from, to) of the mix to the stream's frames from `from` on.
  void Send(int64_t from, int64_t to);
  /// The first frame a change may still touch, from the stream's timing.
  int64_t ReadPoint() const;

  pa_threaded_mainloop* _loop = nullptr;
  pa_context* _context = nullptr;
  pa_stream* _stream = nullptr;
  VoiceMix _mix{0};
  std::vector<Change> _changes;  // waiting for the read point
  bool _asked = false;           // a timing update is on its way
  int64_t _lastPoint = 0;        // read points only go forward, so every change applies after the last
  bool _raised = false;          // the mixing thread asked for its priority
};

}  // namespace engine
