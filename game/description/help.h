// What the game says of itself on the terminal (toyphone --help), in
// English and in Russian, and which of the two the terminal speaks.
#pragma once

#include <string>
#include <vector>

#include "engine/app/terminal_text.h"

namespace game {

/// What the game is, a line.
extern const char* const kAbout;
/// The closing lines of --help.
extern const char* const kMoreHelp;

/// kAbout and kMoreHelp in Russian.
std::vector<engine::TranslatedLine> RussianHelp();

/// The terminal language of the row the game picks on a first run (the
/// desktop's language, or --lang): "ru" for Russian, else "en".
std::string TerminalLanguage();

}  // namespace game
