/*
 * Keeps one running integer sum for all voices and edits it in place instead of remixing. Place
 * fills a free slot, and BeginAt, Stop and SetVolume each pass a gain, or a difference of gains,
 * to Add, which alone changes sample values in the sum. Extend lengthens the window by running Add
 * over the new frames for each occupied slot, then drops the oldest frames. Write only reads. A
 * slot's start and gain must match what was last added for it, or a later Stop leaves a residue.
 */
#include "engine/audio/voice_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

RatedClip Resample(std::span<const int16_t> samples, int channels, int fromRate, int toRate) {
  RatedClip rated{.rate = toRate, .channels = channels, .samples = {}};
  if (fromRate == toRate || samples.empty()) {
    rated.samples.assign(samples.begin(), samples.end());
    return rated;
  }
  const auto frames = static_cast<int64_t>(samples.size()) / channels;
  // Rounded up so the tail isn't lost: 3 frames from 22050 to 48000 make 7, as 144000 / 22050 is
  // 6.53.
  const int64_t out = (frames * toRate + fromRate - 1) / fromRate;
  rated.samples.resize(static_cast<size_t>(out * channels));
  for (int64_t j = 0; j < out; ++j) {
    // Frame j of the output lies at j·from/to frames into the clip.
    const int64_t at = j * fromRate;
    const int64_t i = at / toRate, fraction = at % toRate;
    // Past the last input frame there is nothing to blend towards, so that frame is held.
    const int64_t next = std::min(i + 1, frames - 1);
    for (int c = 0; c < channels; ++c) {
      const int64_t a = samples[static_cast<size_t>(i * channels + c)];
      const int64_t b = samples[static_cast<size_t>(next * channels + c)];
      const double value = static_cast<double>(a * (toRate - fraction) + b * fraction) / toRate;
      rated.samples[static_cast<size_t>(j * channels + c)] = static_cast<int16_t>(std::lround(value));
    }
  }
  return rated;
}

int VoiceMix::Gain(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * kUnity)); }

Voice VoiceMix::Place(std::shared_ptr<const RatedClip> clip, float volume, bool loop, int64_t start) {
  if (!clip || clip->Frames() == 0) return {};
  auto free = std::find_if(_voices.begin(), _voices.end(), [](const Slot& slot) { return !slot.clip; });
  if (free == _voices.end()) return {};
  *free = {.clip = std::move(clip), .serial = _nextSerial++, .start = kNotBegun, .gain = Gain(volume), .loop = loop};
  // The slot is filled with kNotBegun first because BeginAt refuses a voice that already has a
  // start.
  BeginAt({static_cast<int>(free - _voices.begin()), free->serial}, start);
  return {static_cast<int>(free - _voices.begin()), free->serial};
}

// The serial tells a voice from a later one on the same slot, so an old handle finds nothing.
VoiceMix::Slot* VoiceMix::Find(Voice voice) {
  if (!voice || voice.channel < 0 || voice.channel >= kVoices) return nullptr;
  Slot& slot = _voices[static_cast<size_t>(voice.channel)];
  return slot.clip && slot.serial == voice.serial ? &slot : nullptr;
}

bool VoiceMix::Holds(Voice voice) const { return const_cast<VoiceMix*>(this)->Find(voice) != nullptr; }

int64_t VoiceMix::Clamped(int64_t frame) const { return std::clamp(frame, Begin(), End()); }

void VoiceMix::BeginAt(Voice voice, int64_t frame) {
  Slot* slot = Find(voice);
  if (!slot || slot->start != kNotBegun || frame == kNotBegun) return;
  // The start is kept unclamped: with the window at 1000 and a start of 900, frame 1000 takes clip
  // frame 100. A start past End() adds nothing yet, and Extend picks it up.
  slot->start = frame;
  Add(*slot, Clamped(frame), End(), slot->gain);
}

void VoiceMix::Stop(Voice voice, int64_t frame) {
  Slot* slot = Find(voice);
  if (!slot) return;
  // Cancels what was added from here on. It must come before the slot is cleared, since Add reads
  // its clip and start.
  Add(*slot, Clamped(frame), End(), -slot->gain);
  *slot = {};
}

void VoiceMix::SetVolume(Voice voice, int64_t frame, float volume) {
  Slot* slot = Find(voice);
  if (!slot) return;
  const int gain = Gain(volume);
  // Only the difference is added: going from 1024 to 512 adds -512 times the samples.
  Add(*slot, Clamped(frame), End(), gain - slot->gain);
  slot->gain = gain;
}

void VoiceMix::Add(const Slot& slot, int64_t from, int64_t to, int gain) {
  if (gain == 0 || slot.start == kNotBegun) return;
  const RatedClip& clip = *slot.clip;
  const auto frames = static_cast<int64_t>(clip.Frames());
  from = std::max(from, slot.start);
  if (!slot.loop) to = std::min(to, slot.start + frames);
  if (from >= to) return;
  int32_t* sum = _sum.data() + 2 * (from - _begin);
  const int right = clip.channels == 2 ? 1 : 0;
  for (int64_t f = from; f < to; ++f, sum += 2) {
    const int64_t i = (f - slot.start) % frames;
    const int16_t* sample = clip.samples.data() + i * clip.channels;
    // Cannot overflow: 32 voices at gain 1024 and full scale reach 2^30.
    sum[0] += sample[0] * gain;
    sum[1] += sample[right] * gain;
  }
}

void VoiceMix::Extend(int64_t frames) {
  if (frames <= 0) return;
  // Read before the resize, because End() follows the size of _sum.
  const int64_t from = End();
  _sum.resize(_sum.size() + static_cast<size_t>(2 * frames), 0);
  for (const Slot& slot : _voices) {
    if (slot.clip) Add(slot, from, End(), slot.gain);
  }
  if (const int64_t over = End() - _begin - _keptFrames; over > 0) {
    _sum.erase(_sum.begin(), _sum.begin() + 2 * over);
    _begin += over;
  }
  for (Slot& slot : _voices) {
    // An ended voice keeps its slot while its frames are in the window, since it can still be
    // stopped or changed there.
    const bool ended = slot.clip && !slot.loop && slot.start != kNotBegun &&
                       slot.start + static_cast<int64_t>(slot.clip->Frames()) <= _begin;
    if (ended) slot = {};
  }
}

void VoiceMix::Write(int64_t from, int64_t to, int16_t* out) const {
  from = Clamped(from);
  to = Clamped(to);
  for (auto at = static_cast<size_t>(2 * (from - _begin)); at < static_cast<size_t>(2 * (to - _begin)); ++at) {
    // An arithmetic shift: the floor of the sum over kUnity.
    *out++ = static_cast<int16_t>(std::clamp(_sum[at] >> kUnityBits, -32768, 32767));
  }
}

// _nextSerial keeps counting, so handles from before the reset match no later voice.
void VoiceMix::Reset(int64_t frame) {
  _sum.clear();
  _begin = frame;
  std::fill(_voices.begin(), _voices.end(), Slot{});
}

}  // namespace engine
