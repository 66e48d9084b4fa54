/*
 * Builds test-case names in one pass over the text, then shortens and trims them.
 */
#include "support/case_name.h"

#include <cctype>

namespace test {

std::string CaseName(std::string_view text) {
  constexpr size_t kLongest = 32;
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (name.size() > kLongest) {
    name.resize(kLongest);
    // Only an '_' beyond index 16 is cut at, so a shortened name keeps at least 17 characters.
    if (size_t cut = name.rfind('_'); cut != std::string::npos && cut > kLongest / 2) name.resize(cut);
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "none" : name;
}

std::string CaseName(std::string_view text, size_t index) { return CaseName(text) + "_" + std::to_string(index); }

}  // namespace test
