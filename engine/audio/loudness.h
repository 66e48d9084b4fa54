// Loudness as the voice lines are levelled by: integrated loudness (EBU
// R128 / ITU-R BS.1770, with its gating) and true peak, by libebur128.
#pragma once

#include <vector>

namespace engine {

struct Loudness {
  double integrated = 0;  // LUFS; -infinity for silence
  double truePeak = 0;    // dBTP; -infinity for silence
};

/// Measures mono samples (-1..1) at `rate`. A sound shorter than the
/// meter's 0.4 s block is measured as one block padded with silence, as the
/// built clips are.
Loudness MeasureLoudness(const std::vector<float>& samples, int rate);

}  // namespace engine
