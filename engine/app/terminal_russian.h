// The engine's terminal lines and option help in Russian, for a
// Russian-speaking parent at the terminal. A line or option without a row
// here goes out in English: a new option is one row of the option table.
#pragma once

#include "engine/app/terminal_text.h"

namespace engine {

TerminalLanguage RussianTerminal();

}  // namespace engine
