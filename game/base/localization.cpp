/*
 * Local() answers from memory, then from the stored text, which it adopts without announcing; only
 * the fallback to the system's language goes through SetLocal, which stores and raises.
 */
#include "game/base/localization.h"

#include "engine/platform/prefs.h"
#include "engine/platform/system.h"
#include "game/base/languages.h"

namespace game {

StateEvent<game::Local> Localization::OnLocalizationChange;
StateValue<game::Local> Localization::_current(game::Local::none);

game::Local Localization::Local() {
  if (_current != game::Local::none) return _current;
  std::string stored = engine::Prefs::Instance().GetString(Key, "none");
  if (auto parsed = engine::ParseEnum<game::Local>(stored)) {
    _current = *parsed;
    if (_current != game::Local::none) return _current;
  }
  SetLocal(GetLanguage());
  return _current;
}

void Localization::SetLocal(game::Local value) {
  if (value == game::Local::none || value == _current) return;
  // Set before the event is raised, so a handler that calls Local() gets the new language.
  _current = value;
  engine::Prefs::Instance().SetString(Key, std::string(engine::EnumName(value)));
  OnLocalizationChange.Raise(value);
}

game::Local Localization::GetLanguage() { return SystemLocal(engine::SystemLanguageCode()); }

}  // namespace game
