// The notes to grown-ups in the game's language: the toddler lock's, shown
// at the top of the screen while the lock is on, and the grown-up's gate's,
// shown in the same place while its second step asks for the dots.
#pragma once

#include <string>

namespace game {

/// "pictures/ui/lock_note_en" while the game speaks English: the note of the
/// language's row (a language without a row shows the stand-in's, as the
/// badges do).
std::string LockNotePicture();

/// The grown-up's gate's note, "touch 1, 2, 3", in the same language.
std::string GateNotePicture();

}  // namespace game
