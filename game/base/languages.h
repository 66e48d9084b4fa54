// The languages the game speaks, as the rows of content/languages.json (built
// into the game): for each its `Local`, the system languages that start the
// game in it, the end of its localized pictures' names, its terminal
// language and the settings panel's field of its badge. Everything that
// differs between languages is read from here; a language without a row (a
// stored "GER") is shown as the table's stand-in row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/base/local.h"

namespace game {

struct Language {
  game::Local local = game::Local::none;
  std::vector<std::string> system;  // system language codes, their part before - or _ ("uk")
  std::string pictures;             // "en": pictures/ui/badge_en, pictures/ui/lock_note_en, ...
  std::string terminal;             // the terminal's language code ("ru"), engine::GameDescription
  std::string badgeField;           // the GameSettings field of its badge ("EndImage")
};

/// The rows, in the table's order: the order the badge steps through and of
/// every LocalizatedImage's pictures. Never empty.
const std::vector<Language>& Languages();

/// The index of `local`'s row; a language without a row gets the stand-in's.
size_t LanguageIndex(game::Local local);
/// The row of `local`, or the stand-in's.
const Language& LanguageOf(game::Local local);

/// The language a system language code starts the game in: the row naming
/// its part before - or _ ("uk-UA": "uk"), else the table's otherSystems.
game::Local SystemLocal(std::string_view code);

/// The language the settings' badge switches to from `local`: the next row,
/// the last back to the first; from a language without a row, the stand-in.
game::Local NextLanguage(game::Local local);

}  // namespace game
