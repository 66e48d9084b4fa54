#include "engine/audio/voice_take.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace engine {
namespace {

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

/// A second-order Butterworth high-pass, run once forward; twice makes a
/// fourth-order one, which takes a room's rumble (traffic, a fan, handling
/// the phone) down 24 dB an octave and leaves a voice's lowest
/// notes.
void HighPassOnce(std::vector<float>& samples, int rate, double hz) {
  const double w = 2 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double cosw = std::cos(w);
  const double a0 = 1 + alpha;
  const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
  const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& sample : samples) {
    const double x = sample;
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    sample = static_cast<float>(y);
  }
}

void HighPass(std::vector<float>& samples, int rate, double hz) {
  HighPassOnce(samples, rate, hz);
  HighPassOnce(samples, rate, hz);
}

/// The first and one past the last sample of what is not silence: 10 ms
/// windows louder than 40 dB under the loudest window (and than -60 dBFS,
/// a quiet room's hiss), with 30 ms kept either side for the breath before
/// a word and its fading end. Empty (first == last) when all is silence.
std::pair<size_t, size_t> Sounding(const std::vector<float>& samples, int rate) {
  const size_t window = std::max<size_t>(1, static_cast<size_t>(rate / 100));
  std::vector<double> rms;
  for (size_t start = 0; start < samples.size(); start += window) {
    const size_t end = std::min(samples.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    rms.push_back(std::sqrt(sum / static_cast<double>(end - start)));
  }
  const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
  const double threshold = std::max(loudest * DbToGain(-40), DbToGain(-60));
  auto first = std::find_if(rms.begin(), rms.end(), [&](double r) { return r > threshold; });
  if (first == rms.end()) return {0, 0};
  auto last = std::find_if(rms.rbegin(), rms.rend(), [&](double r) { return r > threshold; });
  const size_t margin = static_cast<size_t>(0.03 * rate);
  const size_t from = static_cast<size_t>(first - rms.begin()) * window;
  const size_t to = std::min(samples.size(), static_cast<size_t>(rms.rend() - last) * window);
  return {from > margin ? from - margin : 0, std::min(samples.size(), to + margin)};
}

/// Whether the loud part is mostly flat tops at full scale: a shout that
/// clipped here and there still makes a line; a take of nothing else doesn't.
bool OnlyClipping(const std::vector<float>& samples) {
  const auto clipped = std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) >= 0.99f; });
  return !samples.empty() && static_cast<double>(clipped) > 0.5 * static_cast<double>(samples.size());
}

void Fade(std::vector<float>& samples, int rate) {
  const size_t in = std::min(samples.size(), static_cast<size_t>(0.004 * rate));
  const size_t out = std::min(samples.size(), static_cast<size_t>(0.015 * rate));
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

/// Brings every sample under `ceiling` (linear) with a gain that falls
/// 2 ms before a peak and recovers over 40 ms after it, so the peaks of a
/// whisper lifted to the voices' loudness are held down without clicks.
void Limit(std::vector<float>& samples, int rate, double ceiling) {
  const size_t n = samples.size();
  std::vector<double> gain(n, 1.0);
  for (size_t i = 0; i < n; ++i) {
    const double level = std::fabs(samples[i]);
    if (level > ceiling) gain[i] = ceiling / level;
  }
  const size_t ahead = std::max<size_t>(1, static_cast<size_t>(0.002 * rate));
  // The lowest gain of each sample's neighbourhood, so the fall begins before the peak.
  std::vector<double> held(n, 1.0);
  for (size_t i = 0; i < n; ++i) {
    if (gain[i] >= 1.0) continue;
    const size_t from = i > ahead ? i - ahead : 0;
    for (size_t j = from; j <= std::min(n - 1, i + ahead); ++j) held[j] = std::min(held[j], gain[i]);
  }
  const double recover = 1 - std::exp(-1.0 / (0.04 * rate));
  double g = 1.0;
  for (size_t i = 0; i < n; ++i) {
    g = held[i] < g ? held[i] : g + (held[i] - g) * recover;
    samples[i] = static_cast<float>(samples[i] * g);
  }
}

void Scale(std::vector<float>& samples, double gain) {
  for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

}  // namespace

std::string VoiceTake::Why() const {
  switch (refusal) {
    case TakeRefusal::Silence:
      return std::isfinite(loudness.integrated)
                 ? fmt::format("it is too quiet to hear ({:.1f} LUFS)", loudness.integrated)
                 : std::string("it is silence");
    case TakeRefusal::Clipping: return "it is only clipping: the voice was too loud for the microphone";
    case TakeRefusal::None: break;
  }
  return "";
}

VoiceTake FinishVoiceTake(std::vector<float> heard, int rate, const VoiceTakeRules& rules) {
  VoiceTake take;
  take.rate = rate;
  auto [from, to] = Sounding(heard, rate);
  if (OnlyClipping(
          std::vector<float>(heard.begin() + static_cast<long>(from), heard.begin() + static_cast<long>(to)))) {
    take.refusal = TakeRefusal::Clipping;
    return take;
  }
  HighPass(heard, rate, rules.highPassHz);
  // Trimmed again after the filter: rumble alone would have held the edges open.
  std::tie(from, to) = Sounding(heard, rate);
  to = std::min(to, from + static_cast<size_t>(rules.longestSeconds * rate));
  std::vector<float> line(heard.begin() + static_cast<long>(from), heard.begin() + static_cast<long>(to));
  Fade(line, rate);
  take.loudness = MeasureLoudness(line, rate);
  if (line.empty() || !(take.loudness.integrated >= rules.quietestLufs)) {
    take.refusal = TakeRefusal::Silence;
    return take;
  }
  // Limiting takes some loudness away, so the gain is found again on what
  // the limiter left, a few times, as the level settles.
  const std::vector<float> trimmed = line;
  double gainDb = rules.targetLufs - take.loudness.integrated;
  const double ceiling = DbToGain(rules.ceilingDbtp - 0.5);  // true peaks lie a little over the samples
  for (int pass = 0; pass < 6; ++pass) {
    line = trimmed;
    Scale(line, DbToGain(gainDb));
    Limit(line, rate, ceiling);
    take.loudness = MeasureLoudness(line, rate);
    const double miss = rules.targetLufs - take.loudness.integrated;
    if (std::fabs(miss) < 0.1) break;
    gainDb += miss;
  }
  if (take.loudness.truePeak > rules.ceilingDbtp) {
    Scale(line, DbToGain(rules.ceilingDbtp - 0.05 - take.loudness.truePeak));
    take.loudness = MeasureLoudness(line, rate);
  }
  take.samples = std::move(line);
  return take;
}

}  // namespace engine
