// Keyboard play: every key a child mashes presses something on the phone.
// Letters and digits press the buttons of the panel shown, the arrow keys
// the carousel's arrows; each press is a tap at the centre of its target,
// queued like a finger's, so it takes the same road (and the same touch
// throttle) as a tap. The key table is in docs/desktop.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class InputRouter;

/// The pointer id of taps made by keys, apart from the mouse (-1) and fingers (0 and up).
constexpr int kKeyboardPointer = -2;

/// The name of the object a key presses: "Button0" … "Button11",
/// "ArrowLeft" or "ArrowRight"; none for keys that press nothing. The key
/// is an SDL key name ("Q", "7", "Keypad 7", "Left"), in any letter case.
std::optional<std::string> KeyPlayTarget(std::string_view keyName);

/// An SDL key name in upper case, so that "q" and "Q", "escape" and
/// "Escape" compare equal (script files and SDL write them differently).
std::string FoldKeyName(std::string_view keyName);

/// Where the object named `target` is shown now, in view pixels: the first
/// active one so named, in hierarchy order, whose tap point lies inside the
/// view, a "ButtonN" only when it is under a panel (an object tagged "Panel"
/// or named as one of the game's five panels). None when nothing such is on
/// screen, as on the menu.
std::optional<Vector2> FindShownTapPoint(const std::string& target);

/// Makes the router's key presses taps: a key going down queues a press and
/// a release at its target, routed in the next frame's input phase.
void InstallKeyPlay(InputRouter& router);

}  // namespace engine
