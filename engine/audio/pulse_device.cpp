/*
 * Plays a voice mix over a libpulse stream whose frame numbers are the mix's own. When the server
 * wants more, the mix is extended at its end and sent. A begin, stop or volume change waits in a
 * queue until a timing answer tells how far the server has read; it is then applied from that
 * point and everything after it is written again. The game's thread and libpulse's share the mix,
 * the queue and the stream under the mainloop's lock: callbacks run with it held, while Start,
 * Stop and SetVolume take it themselves.
 */
#include "engine/audio/pulse_device.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/mixing_priority.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr int64_t kFrameBytes = kChannels * sizeof(int16_t);

// Rounds down to whole frames before turning them into bytes: 250 ms is 5512 frames, so 22048
// bytes.
constexpr uint32_t BytesOf(int ms) {
  return static_cast<uint32_t>(int64_t{PulseDevice::kRate} * ms / 1000 * kFrameBytes);
}

/// The clip at the stream's rate, made on its first play and kept with it.
std::shared_ptr<const RatedClip> CopyFor(const AudioClip& clip) {
  if (auto copy = std::static_pointer_cast<const RatedClip>(clip.deviceCopy);
      copy && copy->rate == PulseDevice::kRate) {
    return copy;
  }
  if (clip.Frames() == 0) return nullptr;
  auto copy =
      std::make_shared<RatedClip>(Resample(clip.Samples(), clip.Channels(), clip.SampleRate(), PulseDevice::kRate));
  clip.deviceCopy = copy;
  return copy;
}

// Wakes the wait in Connect, which then looks at the state again.
void SignalContext(pa_context* /*context*/, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void SignalStream(pa_stream* /*stream*/, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

}  // namespace

std::unique_ptr<PulseDevice> PulseDevice::Open(std::string& error) {
  std::unique_ptr<PulseDevice> device(new PulseDevice());
  // A failed Connect leaves no loop behind, so the destructor's Disconnect returns at once.
  if (!device->Connect(error)) return nullptr;
  return device;
}

PulseDevice::~PulseDevice() { Disconnect(); }

bool PulseDevice::Connect(std::string& error) {
  _loop = pa_threaded_mainloop_new();
  if (!_loop) {
    error = "libpulse can't make its thread";
    return false;
  }
  pa_threaded_mainloop_set_name(_loop, "ToyPhoneSound");
  _context = pa_context_new(pa_threaded_mainloop_get_api(_loop), "ToyPhone");
  if (!_context || pa_threaded_mainloop_start(_loop) < 0) {
    error = "libpulse can't start";
    Disconnect();
    return false;
  }
  pa_threaded_mainloop_lock(_loop);
  // Fails there: a reason for the log, with the lock let go.
  auto failed = [&](int code) {
    error = pa_strerror(code);
    // The lock goes first because stopping the loop waits for its thread, which may need the lock
    // to finish.
    pa_threaded_mainloop_unlock(_loop);
    Disconnect();
    return false;
  };
  pa_context_set_state_callback(_context, SignalContext, _loop);
  // Never one started for us: without a server, SDL_mixer chooses the output.
  if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return failed(pa_context_errno(_context));
  }
  // The wait lets go of the lock while it sleeps, so libpulse's thread can move the state on. A
  // wake may be for a state in between, hence the loop.
  for (pa_context_state_t state; (state = pa_context_get_state(_context)) != PA_CONTEXT_READY;) {
    if (!PA_CONTEXT_IS_GOOD(state)) return failed(pa_context_errno(_context));
    pa_threaded_mainloop_wait(_loop);
  }
  const pa_sample_spec format{PA_SAMPLE_S16NE, kRate, kChannels};
  _stream = pa_stream_new(_context, "ToyPhone", &format, nullptr);
  if (!_stream) return failed(pa_context_errno(_context));
  pa_stream_set_state_callback(_stream, SignalStream, _loop);
  pa_stream_set_write_callback(_stream, OnWritable, this);
  // The sink's own buffer gets the target less two requests (the server's
  // rule without latency adjustment): room for a press to be written again.
  const pa_buffer_attr buffers{.maxlength = static_cast<uint32_t>(-1),
                               .tlength = BytesOf(kTargetMs),
                               .prebuf = static_cast<uint32_t>(-1),
                               .minreq = BytesOf(kRequestMs),
                               .fragsize = static_cast<uint32_t>(-1)};
  // What is kept covers the stream's buffer and the sink's behind it.
  _mix = VoiceMix(int64_t{kRate} * 3 * kTargetMs / 1000);
  // OnWritable can run during the waits below, so the mix has to be ready before this call.
  if (pa_stream_connect_playback(_stream, nullptr, &buffers, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
    return failed(pa_context_errno(_context));
  }
  for (pa_stream_state_t state; (state = pa_stream_get_state(_stream)) != PA_STREAM_READY;) {
    if (!PA_STREAM_IS_GOOD(state)) return failed(pa_context_errno(_context));
    pa_threaded_mainloop_wait(_loop);
  }
  pa_threaded_mainloop_unlock(_loop);
  return true;
}

void PulseDevice::Disconnect() {
  if (!_loop) return;
  // With the thread stopped first, no callback can run on a stream or context that is being
  // released.
  pa_threaded_mainloop_stop(_loop);
  if (_stream) {
    pa_stream_disconnect(_stream);
    pa_stream_unref(_stream);
  }
  if (_context) {
    pa_context_disconnect(_context);
    pa_context_unref(_context);
  }
  pa_threaded_mainloop_free(_loop);
  _loop = nullptr;
  _context = nullptr;
  _stream = nullptr;
  _mix.Reset(0);
  _changes.clear();
  // Left true, this would keep Ask from requesting timing on the next connection.
  _asked = false;
  _lastPoint = 0;
  _raised = false;
}

void PulseDevice::OnWritable(pa_stream* /*stream*/, size_t bytes, void* self) {
  auto& device = *static_cast<PulseDevice*>(self);
  // A change must reach the server within kMarginMs: the thread asks for
  // the priority SDL's mixing thread gets.
  if (!device._raised) {
    // Set whatever the outcome, so each connection's thread tries once.
    device._raised = true;
    RaiseMixingThread();
  }
  // With the end at 5512, a request for 8820 bytes adds 2205 frames and sends 5512 up to, not
  // including, 7717.
  const int64_t from = device._mix.End();
  device._mix.Extend(static_cast<int64_t>(bytes) / kFrameBytes);
  device.Send(from, device._mix.End());
}

void PulseDevice::Send(int64_t from, int64_t to) {
  while (from < to) {
    void* data = nullptr;
    auto bytes = static_cast<size_t>((to - from) * kFrameBytes);
    // libpulse may offer less room than asked for, so a long stretch can take several rounds.
    if (pa_stream_begin_write(_stream, &data, &bytes) < 0 || !data) return;
    const int64_t frames = std::min(static_cast<int64_t>(bytes) / kFrameBytes, to - from);
    if (frames == 0) {
      pa_stream_cancel_write(_stream);
      return;
    }
    _mix.Write(from, from + frames, static_cast<int16_t*>(data));
    // The absolute offset places data by frame number, frame 1000 at byte 4000, which lets frames
    // already written be replaced.
    pa_stream_write(_stream, data, static_cast<size_t>(frames * kFrameBytes), nullptr, from * kFrameBytes,
                    PA_SEEK_ABSOLUTE);
    from += frames;
  }
}

int64_t PulseDevice::ReadPoint() const {
  const pa_timing_info* timing = pa_stream_get_timing_info(_stream);
  // Without usable timing the answer is the end of the mix: the change comes later, but nothing
  // already read is touched.
  if (!timing || timing->read_index_corrupt) return _mix.End();
  const int64_t read = timing->read_index / kFrameBytes;
  if (!timing->playing) return read;
  // What the sink holds past what is heard, less the time since the server
  // said so and the time a write takes to be heard.
  const auto ahead = static_cast<int64_t>(timing->sink_usec) -
                     static_cast<int64_t>(pa_timeval_age(&timing->timestamp)) - int64_t{kMarginMs} * 1000;
  // With frame 10000 read, 60 ms in the sink and timing 5 ms old, ahead is 60 - 5 - 8 = 47 ms, or
  // 1036 frames, giving 8964. An empty sink makes ahead negative, and the point falls after the
  // read one.
  return read - ahead * kRate / 1'000'000;
}

void PulseDevice::OnTiming(pa_stream* /*stream*/, int success, void* self) {
  auto& device = *static_cast<PulseDevice*>(self);
  VoiceMix& mix = device._mix;
  device._asked = false;
  // Never earlier than the last point, and kept within the frames the mix holds: after 8964, a
  // reading of 8900 still gives 8964.
  const int64_t point =
      std::clamp(std::max(success ? device.ReadPoint() : mix.End(), device._lastPoint), mix.Begin(), mix.End());
  device._lastPoint = point;
  // Empties the queue and applies its changes in the order asked, all at the same point.
  for (const Change& change : std::exchange(device._changes, {})) {
    switch (change.kind) {
      case Change::Kind::Begin: mix.BeginAt(change.voice, point); break;
      case Change::Kind::Stop: mix.Stop(change.voice, point); break;
      case Change::Kind::Volume: mix.SetVolume(change.voice, point, change.volume); break;
    }
  }
  // One write covers all the changes. If the point is the end, nothing is sent and they are heard
  // with the next request.
  device.Send(point, mix.End());
}

void PulseDevice::Ask(Change change) {
  _changes.push_back(change);
  // One answer serves every change queued before it arrives.
  if (_asked) return;
  if (pa_operation* asking = pa_stream_update_timing_info(_stream, OnTiming, this)) {
    // This drops only our reference; the request goes on and still calls OnTiming.
    pa_operation_unref(asking);
    _asked = true;
  } else {
    // No answer will come, so the queue is handled now as if timing had failed.
    OnTiming(_stream, 0, this);
  }
}

Voice PulseDevice::Start(const AudioClip& clip, float volume, bool loop) {
  if (!_loop) return {};
  // Any resampling happens before the lock is taken, so it can't hold up libpulse's thread.
  std::shared_ptr<const RatedClip> copy = CopyFor(clip);
  if (!copy) return {};
  pa_threaded_mainloop_lock(_loop);
  Voice voice;
  // A stream the server ended plays nothing more.
  const bool playing = pa_stream_get_state(_stream) == PA_STREAM_READY;
  if (playing) voice = _mix.Place(std::move(copy), volume, loop);
  // The caller gets its voice now, but its first frame is set only when OnTiming calls BeginAt.
  if (voice) Ask({.kind = Change::Kind::Begin, .voice = voice});
  pa_threaded_mainloop_unlock(_loop);
  if (playing && !voice) {
    Log::Warning(fmt::format("audio: all {} voices are busy; '{}' is not heard", VoiceMix::kVoices, clip.Name()));
  }
  return voice;
}

void PulseDevice::Stop(Voice voice) {
  if (!_loop) return;
  pa_threaded_mainloop_lock(_loop);
  // A voice the mix no longer holds queues nothing, so a late Stop is harmless.
  if (_mix.Holds(voice)) Ask({.kind = Change::Kind::Stop, .voice = voice});
  pa_threaded_mainloop_unlock(_loop);
}

void PulseDevice::SetVolume(Voice voice, float volume) {
  if (!_loop) return;
  pa_threaded_mainloop_lock(_loop);
  if (_mix.Holds(voice)) Ask({.kind = Change::Kind::Volume, .voice = voice, .volume = volume});
  pa_threaded_mainloop_unlock(_loop);
}

std::string PulseDevice::Describe() const {
  return fmt::format("PulseAudio {} Hz, {} channels, {} voices, {} ms buffer", kRate, kChannels, VoiceMix::kVoices,
                     kTargetMs);
}

void PulseDevice::SetResting(bool resting) {
  // No loop counts as resting, so repeating a call does nothing. After a failed reconnection there
  // is still none, and another call with false tries again.
  if (resting == (_loop == nullptr)) return;
  if (resting) {
    Disconnect();
    return;
  }
  if (std::string error; !Connect(error)) {
    Log::Warning("audio: the sound server can't be reached again after the rest (" + error +
                 "); the game goes on silent");
  }
}

}  // namespace engine
