/*
 * Stands in for a microphone with a sound file: Open decodes it whole to mono, then Take appends
 * as many samples as the given seconds are worth.
 */
#include "engine/audio/file_microphone.h"

#include <cmath>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/voice_take.h"

namespace engine {

bool FileMicrophone::Open() {
  DecodedAudio decoded = DecodeAudioFile(_file);
  if (!decoded.Ok()) {
    _problem = "the microphone's file " + _file.string() + " can't be read: " + decoded.error;
    return false;
  }
  if (decoded.sampleRate < kLowestTakeRate || decoded.sampleRate > kHighestTakeRate) {
    _problem = "the microphone's file " + _file.string() + " has " + std::to_string(decoded.sampleRate) +
               " samples a second, which no microphone has";
    return false;
  }
  _samples = decoded.Mono();
  _rate = decoded.sampleRate;
  _at = 0;
  _owed = 0;
  _open = true;
  _problem.clear();
  return true;
}

void FileMicrophone::Take(double seconds, std::vector<float>& into) {
  if (!_open || seconds <= 0) return;
  // The fraction of a sample carries over, so short calls don't drift: 0.25 s at 22050 Hz gives
  // 5512, the next 5513.
  _owed += seconds * _rate;
  const auto count = static_cast<size_t>(std::floor(_owed));
  _owed -= static_cast<double>(count);
  // Past the end come zeros; only Open starts the file over.
  for (size_t i = 0; i < count; ++i, ++_at) into.push_back(_at < _samples.size() ? _samples[_at] : 0.0f);
}

}  // namespace engine
