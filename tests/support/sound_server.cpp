/*
 * Runs a private PulseAudio daemon whose socket and log sit in a temporary folder. The constructor
 * sets the environment before the start, so the daemon and later clients agree on that folder. The
 * destructor stops the daemon while those variables still stand, then unsets them.
 */
#include "support/sound_server.h"

#include <cstdlib>

namespace test {

SoundServer::SoundServer() : _runtime("pulse") {
  setenv("PULSE_RUNTIME_PATH", _runtime.Path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", _runtime.Path().c_str(), 1);
  setenv("PULSE_SERVER", ("unix:" + (_runtime.Path() / "native").string()).c_str(), 1);
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  // Daemonized, it returns once it serves.
  const std::string start =
      "pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=stderr"
      " --load='module-native-protocol-unix socket=" +
      (_runtime.Path() / "native").string() + " auth-anonymous=1' --load='module-null-sink sink_name=toyphone' 2>" +
      (_runtime.Path() / "log.txt").string();
  _running = std::system(start.c_str()) == 0;
}

SoundServer::~SoundServer() {
  // After a failed start there is no daemon to end, but the variables still need unsetting.
  if (_running) std::system("pulseaudio -k 2>/dev/null");
  for (const char* name : {"PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR", "PULSE_SERVER", "SDL_AUDIODRIVER"}) unsetenv(name);
}

}  // namespace test
