// What the monkey (--monkey) reaches for on the toy phone by name, and the
// two buttons it treats apart: the bottom bar's red key, which quits, is
// never pressed; the back button only by name.
#pragma once

#include "engine/app/game_description.h"

namespace game {

engine::MonkeyTargets PhoneMonkeyTargets();

}  // namespace game
