// The result of reading text typed by a person (the command line, a script
// file): the value, or one line saying what is wrong with the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // set when there is no value

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

/// A decimal number written in full ("12", "-0.5", "1e3"), whatever the
/// locale; nullopt for anything else, including infinities and NaN.
std::optional<double> ParseDecimal(std::string_view text);

/// The longest run of game time a command line or script may ask for: a
/// good eleven days, some sixty million frames headless. Anything longer is
/// a typing slip that would run for ever.
constexpr double kLongestRunSeconds = 1e6;

}  // namespace engine
