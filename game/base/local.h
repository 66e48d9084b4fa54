// The languages a player may have chosen. Their names are the stored text of
// the preference and the language folder of localized clip paths.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class Local : int {
  ENG = 0,
  ISP = 1,
  ITAL = 2,
  GER = 3,
  POL = 4,
  PORT = 5,
  RUS = 6,
  FRA = 7,
  GRES = 8,
  CHI = 9,
  CHE = 10,
  DAU = 11,
  none = 12,  // no language chosen yet; never stored
};

}  // namespace game

template <>
struct engine::EnumTraits<game::Local> {
  static constexpr std::string_view names[] = {"ENG", "ISP", "ITAL", "GER", "POL", "PORT", "RUS",
                                               "FRA", "GRES", "CHI", "CHE", "DAU", "none"};
};
