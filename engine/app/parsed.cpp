#include "engine/app/parsed.h"

#include <charconv>
#include <cmath>
#ifndef __cpp_lib_to_chars
#include <locale>
#include <sstream>
#endif

namespace engine {
namespace {

/// The number `text` is in full, or nullopt.
std::optional<double> ReadDouble(std::string_view text) {
  double value = 0;
#ifdef __cpp_lib_to_chars
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  // The web build's standard library reads no floating-point numbers with
  // from_chars; a stream in the classic locale reads the same forms, once
  // the hexadecimal ones and spaces that from_chars refuses are turned away.
  if (text.find_first_of("xX \t\n\r\f\v") != std::string_view::npos) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> std::noskipws >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
#endif
  return value;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::optional<double> value = ReadDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace engine
