// What a grown-up said into the microphone (or a file they brought), made
// as good to hear as the built voice lines: rumble filtered, leading and
// trailing silence trimmed, at most a few seconds kept, levelled to the
// voices' loudness under their true-peak ceiling. Silence and pure clipping
// are refused rather than made into a line.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/loudness.h"

namespace engine {

struct VoiceTakeRules {
  double longestSeconds = 4;  // what is kept of a longer take, from its first sound
  double targetLufs = -17;    // the voice lines' integrated loudness
  double ceilingDbtp = -1;    // the voice lines' true-peak ceiling
  double quietestLufs = -50;  // quieter than this is silence
  double highPassHz = 80;     // below this is rumble, not speech
};

enum class TakeRefusal { None, Silence, Clipping };

struct VoiceTake {
  TakeRefusal refusal = TakeRefusal::None;
  std::vector<float> samples;  // the finished line, mono -1..1; empty when refused
  int rate = 0;
  Loudness loudness;  // of the finished line, or of what was refused

  bool Ok() const { return refusal == TakeRefusal::None; }
  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
  /// Why it was refused, in a line for the person at the keyboard.
  std::string Why() const;
};

/// The sample rates a take may have: those a voice is recorded at (far
/// below, the rumble filter has no room under a voice's lowest notes, and
/// the loudness meter stops at 16).
constexpr int kLowestTakeRate = 8000, kHighestTakeRate = 192000;

/// Finishes mono samples heard at `rate`, kLowestTakeRate to kHighestTakeRate.
VoiceTake FinishVoiceTake(std::vector<float> heard, int rate, const VoiceTakeRules& rules = {});

}  // namespace engine
