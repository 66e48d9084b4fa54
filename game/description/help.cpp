/*
 * Holds the --help texts and picks the terminal's language from the game's own language setting.
 */
#include "game/description/help.h"

#include "game/base/languages.h"
#include "game/base/localization.h"

namespace game {

// The header's extern declaration gives these constants external linkage; a namespace-scope const
// is otherwise local to its file.
const char* const kAbout = "A toy phone for little children: big buttons that speak, sing and dance.\n";
const char* const kMoreHelp =
    "Letters, digits and the arrow keys press the phone's buttons. See toyphone(6) for more.\n";

std::vector<engine::TranslatedLine> RussianHelp() {
  return {{kAbout, "Игрушечный телефон для малышей: большие кнопки говорят, поют и танцуют.\n"},
          {kMoreHelp, "Буквы, цифры и стрелки нажимают кнопки телефона. Подробнее: man toyphone.\n"}};
}

std::string TerminalLanguage() { return LanguageOf(Localization::GetLanguage()).terminal; }

}  // namespace game
