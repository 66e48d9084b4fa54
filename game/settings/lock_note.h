// The toddler lock's note to grown-ups in the game's language: the picture
// the engine shows at the top of the screen while the lock is on.
#pragma once

#include <string>

namespace game {

/// "pictures/ui/lock_note_en" while the game speaks English, else the
/// Russian note (every other language counts as Russian, as for the badges).
std::string LockNotePicture();

}  // namespace game
