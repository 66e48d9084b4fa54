// What a child's keys press on the toy phone: the three letter rows of the
// keyboard lie on a panel's three rows of four buttons, the digit row on the
// buttons as the number panel counts them, the arrow keys on the carousel's
// arrows; Return, Space and the keypad's Enter on the menu's play button.
// The table is in docs/desktop.md.
#pragma once

#include "engine/app/game_description.h"

namespace game {

engine::KeyMap PhoneKeys();

}  // namespace game
