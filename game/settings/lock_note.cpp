#include "game/settings/lock_note.h"

#include "game/base/localization.h"

namespace game {

namespace {

std::string InGameLanguage(const std::string& picture) {
  return picture + (Localization::Local() == Local::ENG ? "_en" : "_ru");
}

}  // namespace

std::string LockNotePicture() { return InGameLanguage("pictures/ui/lock_note"); }

std::string GateNotePicture() { return InGameLanguage("pictures/ui/gate_note"); }

}  // namespace game
