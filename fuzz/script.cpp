// Feeds bytes to the --script parser as a script file's text. Every input
// gives actions or one line naming the first bad line; the actions come
// sorted by time, each from a line of the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/app/script.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "script: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Parsed<std::vector<engine::ScriptAction>> script = engine::ParseScript(text, "fuzz.txt");
  if (!script) {
    if (script.error.empty() || script.error.find('\n') != std::string::npos) Broken("the error is not one line");
    return 0;
  }
  double last = -INFINITY;
  for (const engine::ScriptAction& action : *script) {
    if (!std::isfinite(action.seconds) || action.seconds < last) Broken("the actions are not in time order");
    if (action.line < 1) Broken("an action has no line");
    last = action.seconds;
  }
  return 0;
}
