/*
 * Runs commands through popen, collecting their merged output and exit status; the tool lookup is
 * one such run.
 */
#include "support/shell.h"

#include <sys/wait.h>

#include <cstdio>

namespace test {

Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) ran.output.append(buffer, n);
  int status = pclose(pipe);
  // A shell killed by a signal has no exit code.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool).status == 0; }

}  // namespace test
