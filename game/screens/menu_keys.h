// The menu's keys: Return, Space and the keypad's Enter press the play
// button, as a tap at its centre queued like a finger's, so a key takes the
// same road as a tap (the cover swallows it while the menu fades in).
#pragma once

#include <string_view>

namespace engine {
struct KeyEvent;
}

namespace game {

/// Whether the key (an SDL key name, in any letter case) starts the game from the menu.
bool IsPlayKey(std::string_view keyName);
/// A key going down that IsPlayKey presses the menu's play button, when one is shown.
void PressPlayOnKey(const engine::KeyEvent& key);

}  // namespace game
