// The languages a player may have chosen. Their names are the stored text of
// the preference and the language folder of localized clip paths.
#pragma once

#include "engine/core/enum_names.h"

namespace game {

// `none`: no language chosen yet; never stored.
ENGINE_NAMED_ENUM(Local, ENG, ISP, ITAL, GER, POL, PORT, RUS, FRA, GRES, CHI, CHE, DAU, none)
static_assert(static_cast<int>(Local::RUS) == 6 && static_cast<int>(Local::none) == 12);

}  // namespace game
