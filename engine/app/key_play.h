// Keyboard play: the keys of the game's key map press objects of its
// scenes (the toy phone's table is in docs/desktop.md). Each press is a tap
// at the centre of its target, queued like a finger's, so it takes the same
// road (and the same touch throttle) as a tap.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/app/game_description.h"
#include "engine/core/math.h"

namespace engine {

class InputRouter;

/// The pointer id of taps made by keys, apart from the mouse (-1) and fingers (0 and up).
constexpr int kKeyboardPointer = -2;

/// What a key presses under `map`; none for keys that press nothing. The
/// key is an SDL key name ("Q", "7", "Keypad 7", "Left"), in any letter
/// case; a keypad digit presses what its digit does.
std::optional<KeyTarget> KeyPlayTarget(const KeyMap& map, std::string_view keyName);

/// An SDL key name in upper case, so that "q" and "Q", "escape" and
/// "Escape" compare equal (script files and SDL write them differently).
std::string FoldKeyName(std::string_view keyName);

/// Where `target` is shown now, in view pixels: the first active object so
/// named, in hierarchy order, whose tap point lies inside the view, and
/// under a panel of `map` when the target says so. None when nothing such
/// is on screen.
std::optional<Vector2> FindShownTapPoint(const KeyMap& map, const KeyTarget& target);

/// Makes the router's key presses taps: a key of `map` going down queues a
/// press and a release at its target, routed in the next frame's input phase.
void InstallKeyPlay(InputRouter& router, KeyMap map);

}  // namespace engine
