// Names of enumerations whose values count from 0: a kind specialises
// EnumTraits<E> with its names in value order, and gets EnumName and
// ParseEnum (exact, case-sensitive) for scene files, paths and stored texts.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

template <class E>
struct EnumTraits;  // static constexpr std::string_view names[] = {"ENG", "ISP", ...};

template <class E>
constexpr std::string_view EnumName(E value) {
  const auto& names = EnumTraits<E>::names;
  auto i = static_cast<size_t>(value);
  return i < std::size(names) ? names[i] : std::string_view{};
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view text) {
  const auto& names = EnumTraits<E>::names;
  for (size_t i = 0; i < std::size(names); ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <class E>
constexpr size_t EnumCount() {
  return std::size(EnumTraits<E>::names);
}

}  // namespace engine
