// Names of enumerations whose values count from 0, for scene files, paths
// and stored texts: EnumName and ParseEnum (exact, case-sensitive). An
// enumeration gets its names from the one list that declares it
// (ENGINE_NAMED_ENUM), or from a specialisation of EnumTraits<E> with its
// names in value order.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

template <class E>
struct EnumTraits {};  // static constexpr std::string_view names[] = {"ENG", "ISP", ...};

/// How many names a comma-separated list holds.
constexpr size_t CountEnumNames(std::string_view list) {
  size_t count = 1;
  for (char c : list) count += c == ',';
  return count;
}

/// The names of a comma-separated list, without the spaces around them.
template <size_t N>
constexpr std::array<std::string_view, N> SplitEnumNames(std::string_view list) {
  constexpr std::string_view kSpace = " \t\n";
  std::array<std::string_view, N> names{};
  for (size_t i = 0; i < N; ++i) {
    size_t end = std::min(list.find(','), list.size());
    std::string_view name = list.substr(0, end);
    name.remove_prefix(std::min(name.find_first_not_of(kSpace), name.size()));
    name = name.substr(0, name.find_last_not_of(kSpace) + 1);
    names[i] = name;
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

/// Declares `enum class Name : int { a, b, … }` and its names "a", "b", …
/// from one list of names (no values: they count from 0).
#define ENGINE_NAMED_ENUM(Name, ...)                                                       \
  enum class Name : int { __VA_ARGS__ };                                                   \
  constexpr auto EnumNamesOf(Name) {                                                       \
    return ::engine::SplitEnumNames<::engine::CountEnumNames(#__VA_ARGS__)>(#__VA_ARGS__); \
  }

template <class E>
concept NamedByTraits = requires {
  EnumTraits<E>::names;
};

template <class E>
inline constexpr auto kListedEnumNames = EnumNamesOf(E{});

/// The names of E, in value order.
template <class E>
constexpr const auto& EnumNames() {
  if constexpr (NamedByTraits<E>) {
    return EnumTraits<E>::names;
  } else {
    return kListedEnumNames<E>;
  }
}

/// The name of a value; a value without one (made from a number out of
/// range) throws std::out_of_range, which the engine's boundaries log.
template <class E>
constexpr std::string_view EnumName(E value) {
  const auto& names = EnumNames<E>();
  auto i = static_cast<size_t>(value);
  if (i >= std::size(names)) {
    throw std::out_of_range("the value " + std::to_string(static_cast<long long>(value)) + " has no name among " +
                            std::to_string(std::size(names)));
  }
  return names[i];
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view text) {
  const auto& names = EnumNames<E>();
  for (size_t i = 0; i < std::size(names); ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <class E>
constexpr size_t EnumCount() {
  return std::size(EnumNames<E>());
}

}  // namespace engine
