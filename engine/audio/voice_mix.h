// The engine's own mixer for an output that keeps what it has written: the
// sum of its voices over a window of output frames, kept in integers so
// that a voice started, stopped or turned up or down from a frame inside the
// window leaves exactly the sum that mixing from scratch would have given.
// Each voice's contribution is a pure function of its start frame, its
// clip at the output's rate and its gain, so it can be taken out of the
// kept sum or put into it from any frame; the sum is clamped only when
// written out. Not thread-safe: its owner serializes every call.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

/// A clip's samples at an output's rate: 16-bit, interleaved when stereo.
struct RatedClip {
  int rate = 0;
  int channels = 1;
  std::vector<int16_t> samples;

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

/// `samples` (interleaved when `channels` is 2) at `fromRate` brought to
/// `toRate` by linear interpolation; a copy when the rates match.
RatedClip Resample(std::span<const int16_t> samples, int channels, int fromRate, int toRate);

class VoiceMix {
 public:
  /// Stereo: a voice's gain is its volume in steps of 1/kUnity.
  static constexpr int kUnityBits = 10;
  static constexpr int kUnity = 1 << kUnityBits;
  static constexpr int kVoices = 32;
  /// The start of a voice placed but not begun: it adds nothing anywhere.
  static constexpr int64_t kNotBegun = std::numeric_limits<int64_t>::max();

  /// Keeps the last `keptFrames` frames mixed (at least one).
  explicit VoiceMix(int64_t keptFrames) : _keptFrames(keptFrames > 0 ? keptFrames : 1), _voices(kVoices) {}

  /// The first frame still kept and the one after the last mixed: the
  /// window where voices can be begun, stopped and changed.
  int64_t Begin() const { return _begin; }
  int64_t End() const { return _begin + static_cast<int64_t>(_sum.size() / 2); }

  /// A voice of `clip` at `volume` (0..1), over and over when `loop`, on a
  /// free slot, sounding from frame `start` (kNotBegun: once BeginAt says
  /// where); an empty Voice when every slot is taken or the clip is empty.
  Voice Place(std::shared_ptr<const RatedClip> clip, float volume, bool loop, int64_t start = kNotBegun);
  /// A voice placed without a start sounds from `frame` on; any other is left alone.
  void BeginAt(Voice voice, int64_t frame);
  /// The voice is silent from `frame` on and its slot free; a voice that
  /// ended, or another on its slot, is left alone.
  void Stop(Voice voice, int64_t frame);
  /// The voice sounds at `volume` (0..1) from `frame` on.
  void SetVolume(Voice voice, int64_t frame, float volume);
  /// Whether the voice still has a slot (placed and not stopped, nor ended
  /// before the window).
  bool Holds(Voice voice) const;

  /// Mixes `frames` more frames after End(), then forgets what falls out of
  /// the window, freeing the slots of voices that ended before it.
  void Extend(int64_t frames);
  /// Frames [from, to) of the window (Begin() ≤ from ≤ to ≤ End()), each
  /// sum clamped to 16 bits, interleaved stereo into `out` (2 × (to − from)
  /// samples).
  void Write(int64_t from, int64_t to, int16_t* out) const;
  /// Forgets every voice and frame; the window starts again at `frame`.
  void Reset(int64_t frame);

  /// `volume` 0..1 as a gain.
  static int Gain(float volume);

 private:
  struct Slot {
    std::shared_ptr<const RatedClip> clip;  // empty when the slot is free
    uint64_t serial = 0;
    int64_t start = kNotBegun;
    int gain = 0;
    bool loop = false;
  };

  /// The slot playing `voice`, or nullptr.
  Slot* Find(Voice voice);
  /// Adds `gain` times the slot's samples over frames [from, to) of the window.
  void Add(const Slot& slot, int64_t from, int64_t to, int gain);
  /// `frame` brought into the window.
  int64_t Clamped(int64_t frame) const;

  int64_t _keptFrames;
  int64_t _begin = 0;
  std::vector<int32_t> _sum;  // interleaved stereo, frame _begin first
  std::vector<Slot> _voices;
  uint64_t _nextSerial = 1;
};

}  // namespace engine
