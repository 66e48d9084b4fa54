#include "engine/platform/signals.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

/// In a child of its own (a signal that isn't caught ends the process):
/// SDL's events up, then `hangUpIgnored` applied, the change made, and
/// SIGHUP raised. 0 when SDL's quit event came, 1 when it didn't, the
/// signal's number when it ended the child.
int HangUpInAChild(bool hangUpIgnored) {
  pid_t child = fork();
  if (child == 0) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) _exit(90);
    if (hangUpIgnored) std::signal(SIGHUP, SIG_IGN);
    engine::EndOnHangUpAsOnTerminate();
    std::raise(SIGHUP);
    SDL_PumpEvents();
    _exit(SDL_HasEvent(SDL_QUIT) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(Signals, AHangUpEndsTheProgramAsATerminateDoes) {
  EXPECT_EQ(HangUpInAChild(false), 0) << "SDL's quit event, as for SIGTERM: the game ends and saves";
}

TEST(Signals, AHangUpIgnoredFromTheStartStaysIgnored) {
  EXPECT_EQ(HangUpInAChild(true), 1) << "nohup's choice is kept";
}

}  // namespace
