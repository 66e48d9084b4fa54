/*
 * Feeds mono samples through a libebur128 meter once and reads both figures from it, turning a
 * failed or non-finite reading into -infinity.
 */
#include "engine/audio/loudness.h"

#include <ebur128.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

Loudness MeasureLoudness(const std::vector<float>& samples, int rate) {
  constexpr double kSilence = -std::numeric_limits<double>::infinity();
  ebur128_state* state = ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  if (!state) throw std::runtime_error("the loudness meter can't start");
  ebur128_add_frames_float(state, samples.data(), samples.size());
  // At 22050 Hz a block is 8820 samples, so a sound of 5000 gets 3820 zeros after it.
  const auto block = static_cast<size_t>(std::ceil(0.4 * rate));
  if (samples.size() < block) {
    std::vector<float> padding(block - samples.size(), 0.0f);
    ebur128_add_frames_float(state, padding.data(), padding.size());
  }
  Loudness result;
  double integrated = 0;
  double peak = 0;
  result.integrated = ebur128_loudness_global(state, &integrated) == EBUR128_SUCCESS && std::isfinite(integrated)
                          ? integrated
                          : kSilence;
  // The peak arrives as a linear amplitude: 0.5 becomes about -6.02 dB, and the test keeps 0 out
  // of the logarithm.
  result.truePeak =
      ebur128_true_peak(state, 0, &peak) == EBUR128_SUCCESS && peak > 0 ? 20 * std::log10(peak) : kSilence;
  ebur128_destroy(&state);
  return result;
}

}  // namespace engine
