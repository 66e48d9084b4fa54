// A PulseAudio daemon of a test's own, in a folder of its own, with a null
// sink as the default output and its monitor as the default source; the
// environment points the program (and SDL's PulseAudio driver) at it while
// it lives. Skip the test when test::Have("pulseaudio") is false.
#pragma once

#include <string>

#include "support/temp_folder.h"

namespace test {

class SoundServer {
 public:
  /// Starts the daemon; it returns once it serves.
  SoundServer();
  /// Ends it and forgets the environment that named it.
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool Running() const { return _running; }
  /// What the daemon said on stderr.
  std::string Log() const { return ReadFile(_runtime.Path() / "log.txt"); }

 private:
  TempFolder _runtime;
  bool _running = false;
};

}  // namespace test
