// Feeds bytes to the command-line parser as argv: the bytes split at each
// NUL are the arguments after the program's name. Every command line gives
// options or a message naming what is wrong; --help gives the help text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words = {"toyphone"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);  // as main() gets it

  engine::Parsed<engine::AppOptions> options = engine::ParseOptions(static_cast<int>(words.size()), argv.data());
  if (!options && options.error.empty()) {
    std::fputs("options: refused without a word\n", stderr);
    std::abort();
  }
  if (options && options->help) engine::HelpText();
  return 0;
}
