// Runs a shell command as a person at the terminal would, and reads back
// what it printed.
#pragma once

#include <string>

namespace test {

struct Ran {
  int status = -1;     // the exit status; -1 when it didn't exit normally
  std::string output;  // stdout and stderr
};

Ran Shell(const std::string& command);

/// Whether the command `tool` is on the PATH.
bool Have(const char* tool);

}  // namespace test
