/*
 * Checks the mixer that sums voices into a sliding window of frames and can revise what it has
 * already mixed. Place takes a slot for a clip, Extend mixes on at the window's end and drops old
 * frames at its start, and Write turns a range of the window into interleaved stereo samples.
 * Starts, stops and volume changes name a frame, which may lie inside the window, and the outcome
 * must equal a mix that knew of them from the beginning. The last test covers the linear
 * resampler.
 */
#include "engine/audio/voice_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using engine::RatedClip;
using engine::Voice;
using engine::VoiceMix;

// For two channels the samples are interleaved left and right, so their count must be even.
std::shared_ptr<const RatedClip> ClipOf(std::vector<int16_t> samples, int channels = 1) {
  return std::make_shared<const RatedClip>(
      RatedClip{.rate = 22050, .channels = channels, .samples = std::move(samples)});
}

/// A ramp of `frames` mono samples from `first` by `step`.
std::shared_ptr<const RatedClip> Ramp(int frames, int first, int step) {
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  // The cast keeps 16 bits, so the ramp's far end has to fit them: 37 frames from -9000 by 500 end
  // at 9000.
  for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>(first + i * step);
  return ClipOf(std::move(samples));
}

// The output has two samples a frame whatever the clips' channels are, and the range asked for
// must lie between the mix's Begin and End.
std::vector<int16_t> Written(const VoiceMix& mix, int64_t from, int64_t to) {
  std::vector<int16_t> out(static_cast<size_t>(2 * (to - from)));
  mix.Write(from, to, out.data());
  return out;
}

/// What a voice adds to frame `frame`'s channel `c` at `gain`, from first principles.
int64_t Sample(const RatedClip& clip, int64_t start, bool loop, int64_t frame, int c) {
  const auto frames = static_cast<int64_t>(clip.Frames());
  int64_t i = frame - start;
  if (i < 0 || (!loop && i >= frames)) return 0;
  // A loop wraps round: with 37 frames begun at 3, frame 50 is 47 frames in and reads sample 10. A
  // mono clip then gives both sides the same sample.
  i %= frames;
  return clip.samples[static_cast<size_t>(i * clip.channels + (clip.channels == 2 ? c : 0))];
}

TEST(VoiceMix, SumsVoicesAtTheirVolumesAndClampsOnlyWhenWritten) {
  struct Case {
    const char* what;
    std::vector<int16_t> a, b;
    float volumeA, volumeB;
    std::vector<int16_t> expected;  // interleaved stereo, both mono clips
  };
  // The sum is held wider than 16 bits: 30000 - 30000 gives 0, while 30000 + 20000 is clamped to
  // 32767 only on writing. At half volume 1000 counts as 500, and with 300 gives 800. Volumes 3
  // and -1 act as 1 and 0.
  const Case cases[] = {
      {"two voices add", {1000, -2000}, {300, 400}, 1, 1, {1300, 1300, -1600, -1600}},
      {"half volume", {1000, -2000}, {300, 400}, 0.5f, 1, {800, 800, -600, -600}},
      {"over the top clamps", {30000, -30000}, {10000, -10000}, 1, 1, {32767, 32767, -32768, -32768}},
      {"over the top and back cancel before the clamp", {30000, 30000}, {-30000, 20000}, 1, 1, {0, 0, 32767, 32767}},
      {"silent at zero", {1000, 1000}, {7, 7}, 0, 1, {7, 7, 7, 7}},
      {"volumes out of range are clamped", {1000, 1000}, {0, 0}, 3, -1, {1000, 1000, 1000, 1000}},
  };
  for (const Case& c : cases) {
    VoiceMix mix(100);
    ASSERT_TRUE(mix.Place(ClipOf(c.a), c.volumeA, false, 0)) << c.what;
    ASSERT_TRUE(mix.Place(ClipOf(c.b), c.volumeB, false, 0)) << c.what;
    mix.Extend(2);
    EXPECT_EQ(Written(mix, 0, 2), c.expected) << c.what;
  }
}

TEST(VoiceMix, AStereoClipKeepsItsSidesAndALoopComesRound) {
  VoiceMix mix(100);
  mix.Place(ClipOf({100, -100, 200, -200}, 2), 1, true, 1);
  mix.Place(ClipOf({5, 6}), 1, false, 2);
  mix.Extend(6);
  // The two-frame loop starts at frame 1, so frame 2 is its second frame plus 5 (205, -195), frame
  // 3 its first again plus 6 (106, -94), and from frame 4 it sounds alone.
  EXPECT_EQ(Written(mix, 0, 6), (std::vector<int16_t>{0, 0, 100, -100, 205, -195, 106, -94, 200, -200, 100, -100}));
}

TEST(VoiceMix, AVoiceEndedBeforeTheWindowGivesItsSlotBackAndALoopKeepsIt) {
  VoiceMix mix(4);
  const Voice once = mix.Place(Ramp(3, 1, 1), 1, false, 0);
  const Voice loop = mix.Place(Ramp(3, 1, 1), 1, true, 0);
  mix.Extend(6);
  // Six frames mixed and four kept leave 2 to 5. The one-shot's last frame is 2, so one more frame
  // pushes it out.
  EXPECT_EQ(mix.Begin(), 2);
  EXPECT_TRUE(mix.Holds(once)) << "its last frame is still in the window";
  mix.Extend(1);
  EXPECT_FALSE(mix.Holds(once));
  EXPECT_TRUE(mix.Holds(loop));
  // Placed with no start frame, these voices wait to be begun, yet each takes a slot. The loop
  // holds one already, hence one fewer than kVoices.
  for (int i = 0; i < VoiceMix::kVoices - 1; ++i) EXPECT_TRUE(mix.Place(Ramp(3, 1, 1), 1, false)) << i;
  EXPECT_FALSE(mix.Place(Ramp(3, 1, 1), 1, false)) << "every slot is taken";
  EXPECT_FALSE(mix.Place(ClipOf({}), 1, false)) << "an empty clip takes no slot";
}

// A change made from a frame inside what is already mixed leaves exactly
// the sum that mixing each voice from first principles gives.
TEST(VoiceMix, ChangesFromAFrameAlreadyMixedGiveWhatMixingFromScratchGives) {
  struct Change {
    int64_t mixedBefore;  // frames mixed before the change (the window's end)
    int voice;            // 0..2, see `clips`
    enum { Begin, Stop, Volume } kind;
    int64_t frame;
    float volume = 0;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
  };
  const std::shared_ptr<const RatedClip> clips[] = {Ramp(37, -9000, 500), Ramp(11, 12000, -300),
                                                    ClipOf({20000, -20000, 30000, 5, 7, -30000}, 2)};
  const bool loops[] = {true, false, true};
  const Case cases[] = {
      {"a voice begun inside the window", {{50, 1, Change::Begin, 20}}},
      {"begun at the window's end", {{50, 1, Change::Begin, 50}}},
      {"a loop begun before the window sounds from its first frame", {{150, 0, Change::Begin, 5}}},
      {"a loop begun, then stopped", {{10, 0, Change::Begin, 3}, {90, 0, Change::Stop, 41}}},
      {"a volume turned down, then up",
       {{10, 0, Change::Begin, 0}, {40, 0, Change::Volume, 25, 0.25f}, {60, 0, Change::Volume, 33, 0.9f}}},
      {"three voices, clamped where they pile up",
       {{0, 0, Change::Begin, 0},
        {20, 2, Change::Begin, 7},
        {30, 1, Change::Begin, 12},
        {70, 2, Change::Volume, 50, 0.5f},
        {80, 0, Change::Stop, 66},
        {85, 2, Change::Stop, 84}}},
      {"stopped at the frame it begins", {{20, 1, Change::Begin, 15}, {20, 1, Change::Stop, 15}}},
  };
  // The window ends up holding frames 40 to 159, so a change at an earlier frame is judged by what
  // it leaves from 40 on.
  constexpr int64_t kMixed = 160, kKept = 120;
  for (const Case& c : cases) {
    VoiceMix mix(kKept);
    Voice voices[3];
    // Each voice's gain from each frame on, for the reckoning from first principles.
    std::vector<std::pair<int64_t, int>> gains[3];
    std::optional<int64_t> starts[3];
    for (const Change& change : c.changes) {
      mix.Extend(change.mixedBefore - mix.End());
      // A change cannot reach frames already dropped. With 150 mixed the window starts at 30, so a
      // loop begun at 5 gains its volume from 30, while its position is still counted from 5.
      const int64_t at = std::clamp(change.frame, mix.Begin(), mix.End());
      const int v = change.voice;
      switch (change.kind) {
        case Change::Begin:
          // Placed without a start so that BeginAt alone decides the frame, which may be one
          // already mixed.
          voices[v] = mix.Place(clips[v], 1, loops[v]);
          mix.BeginAt(voices[v], change.frame);
          starts[v] = change.frame;
          gains[v].push_back({at, VoiceMix::kUnity});
          break;
        case Change::Stop:
          mix.Stop(voices[v], change.frame);
          gains[v].push_back({at, 0});
          break;
        case Change::Volume:
          mix.SetVolume(voices[v], change.frame, change.volume);
          gains[v].push_back({at, VoiceMix::Gain(change.volume)});
          break;
      }
    }
    mix.Extend(kMixed - mix.End());
    ASSERT_EQ(mix.Begin(), kMixed - kKept) << c.what;
    std::vector<int16_t> expected;
    for (int64_t frame = mix.Begin(); frame < kMixed; ++frame) {
      for (int side = 0; side < 2; ++side) {
        int64_t sum = 0;
        for (int v = 0; v < 3; ++v) {
          if (!starts[v]) continue;
          int gain = 0;
          // The last entry whose frame has been reached wins, so a stop at the very frame of a
          // start leaves the voice silent throughout.
          for (const auto& [from, g] : gains[v]) gain = frame >= from ? g : gain;
          sum += gain * Sample(*clips[v], *starts[v], loops[v], frame, side);
        }
        // Gains are fixed point, and the shift comes once, after all voices are added. Shifting
        // each voice by itself would round several times and could differ by one from the mixer.
        expected.push_back(static_cast<int16_t>(std::clamp<int64_t>(sum >> VoiceMix::kUnityBits, -32768, 32767)));
      }
    }
    EXPECT_EQ(Written(mix, mix.Begin(), kMixed), expected) << c.what;
  }
}

TEST(VoiceMix, AStaleVoiceLeavesTheNextOnItsSlotAlone) {
  VoiceMix mix(100);
  const Voice first = mix.Place(Ramp(4, 100, 0), 1, false, 0);
  mix.Stop(first, 0);
  const Voice second = mix.Place(Ramp(4, 100, 0), 1, false, 0);
  // Both voices must share the slot, or the stale calls below would have nothing to disturb.
  ASSERT_EQ(second.channel, first.channel);
  mix.Stop(first, 0);
  mix.SetVolume(first, 0, 0);
  mix.BeginAt(second, 2);  // begun already: stays where it is
  mix.Extend(4);
  // A stop or a zero volume that got through would show as zeros, and a move to frame 2 as two
  // silent frames at the front.
  EXPECT_EQ(Written(mix, 0, 4), (std::vector<int16_t>{100, 100, 100, 100, 100, 100, 100, 100}));
}

TEST(VoiceMix, ResamplesByLinearInterpolation) {
  struct Case {
    const char* what;
    std::vector<int16_t> samples;
    int channels, from, to;
    std::vector<int16_t> expected;
  };
  // Doubling the rate repeats the last frame, as there is no next one to lean towards. From 48000
  // to 22050 Hz each step covers about 2.177 input frames, so the second output is 2.177 * 480,
  // rounded to 1045.
  const Case cases[] = {
      {"the same rate is a copy", {1, 2, 3}, 1, 22050, 22050, {1, 2, 3}},
      {"twice the rate halves the steps", {0, 100, 200}, 1, 22050, 44100, {0, 50, 100, 150, 200, 200}},
      {"half the rate takes every other frame", {0, 100, 200, 300}, 1, 44100, 22050, {0, 200}},
      {"each side on its own", {0, 1000, 100, -1000}, 2, 11025, 22050, {0, 1000, 50, 0, 100, -1000, 100, -1000}},
      {"48 kHz to 22.05 kHz rounds", {0, 480, 960, 1440}, 1, 48000, 22050, {0, 1045}},
      {"nothing stays nothing", {}, 1, 44100, 22050, {}},
  };
  for (const Case& c : cases) {
    const RatedClip rated = engine::Resample(c.samples, c.channels, c.from, c.to);
    EXPECT_EQ(rated.rate, c.to) << c.what;
    EXPECT_EQ(rated.channels, c.channels) << c.what;
    EXPECT_EQ(rated.samples, c.expected) << c.what;
  }
}

}  // namespace
