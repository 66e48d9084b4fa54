/*
 * Picks the note from the language set at each call, caching nothing.
 */
#include "game/settings/lock_note.h"

#include "game/base/localization.h"

namespace game {

std::string LockNotePicture() {
  return Localization::Local() == Local::ENG ? "pictures/ui/lock_note_en" : "pictures/ui/lock_note_ru";
}

}  // namespace game
