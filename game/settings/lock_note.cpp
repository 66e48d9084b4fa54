#include "game/settings/lock_note.h"

#include "game/base/languages.h"
#include "game/base/localization.h"

namespace game {

namespace {

std::string InGameLanguage(const std::string& picture) {
  return picture + "_" + LanguageOf(Localization::Local()).pictures;
}

}  // namespace

std::string LockNotePicture() { return InGameLanguage("pictures/ui/lock_note"); }

std::string GateNotePicture() { return InGameLanguage("pictures/ui/gate_note"); }

}  // namespace game
