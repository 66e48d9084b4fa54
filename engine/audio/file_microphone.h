// A microphone that hears a WAV or Ogg file, for tests and scripts without
// a sound card (--microphone FILE.wav). Each Open starts the file from its
// beginning; it hears the file in game time, frame by frame, and silence
// after its end, so a headless run with it repeats exactly.
#pragma once

#include <filesystem>

#include "engine/audio/microphone.h"

namespace engine {

class FileMicrophone : public Microphone {
 public:
  explicit FileMicrophone(std::filesystem::path file) : _file(std::move(file)) {}

  /// Decodes the file (mixed down to mono); fails when it can't be decoded.
  bool Open() override;
  void Close() override { _open = false; }
  bool IsOpen() const override { return _open; }
  int SampleRate() const override { return _rate; }
  void Take(double seconds, std::vector<float>& into) override;

 private:
  std::filesystem::path _file;
  std::vector<float> _samples;
  int _rate = 0;
  size_t _at = 0;    // the next sample to hear
  double _owed = 0;  // fractions of a sample not yet handed over
  bool _open = false;
};

}  // namespace engine
