// The path text of families whose clips are numbered: the key's value plus
// 1, at least two digits ("01" for value 0, "43" for value 42).
#pragma once

#include <string>

#include <fmt/format.h>

namespace game {

template <class T>
std::string TwoDigitPath(T key) {
  return fmt::format("{:02}", static_cast<int>(key) + 1);
}

}  // namespace game
