// A sound input the grown-up speaks into: the desktop's capture device, a
// WAV file standing in for one (--microphone), or none. What it heard is
// handed over as mono samples in -1..1 at its own rate.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Microphone {
 public:
  virtual ~Microphone() = default;

  /// Starts listening; false when there is nothing to listen with or it is
  /// refused, and Problem() says why in a line.
  virtual bool Open() = 0;
  /// Stops listening; nothing heard is kept. Closing a closed one is harmless.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  /// Samples a second of what Take hands over; valid while open.
  virtual int SampleRate() const = 0;
  /// Appends to `into` what was heard since the last call. `seconds` is the
  /// game time that passed, which a stand-in feeds exactly; a real device
  /// hands over what it captured.
  virtual void Take(double seconds, std::vector<float>& into) = 0;
  /// Why the last Open failed; empty when it didn't.
  const std::string& Problem() const { return _problem; }

 protected:
  std::string _problem;
};

/// Where no microphone is: every Open fails with `why`.
class NoMicrophone : public Microphone {
 public:
  explicit NoMicrophone(std::string why = "this machine has no microphone") { _problem = std::move(why); }
  bool Open() override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  int SampleRate() const override { return 0; }
  void Take(double, std::vector<float>&) override {}
};

}  // namespace engine
