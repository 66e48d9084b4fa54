#include "engine/platform/signals.h"

#include <csignal>

namespace engine {
namespace {

// SDL's own handler turns only SIGINT and SIGTERM into its quit event, so
// a hang-up is passed on as a terminate (raise is safe inside a handler).
extern "C" void TerminateOnHangUp(int) { std::raise(SIGTERM); }

}  // namespace

void EndOnHangUpAsOnTerminate() {
  struct sigaction hangUp {};
  struct sigaction terminate {};
  if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler == SIG_IGN) return;
  if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL) return;
  hangUp.sa_handler = TerminateOnHangUp;
  sigemptyset(&hangUp.sa_mask);
  hangUp.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangUp, nullptr);
}

}  // namespace engine
