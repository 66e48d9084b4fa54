// The terminal's language: --help and the lines a person at the keyboard
// reads go out in English or in the reader's language. Every line is
// translated once, where it leaves the program, from a table keyed by its
// English; a line the table lacks goes out in English, as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A line and its translation. A `{}` in the English stands for any text;
/// the translation puts that text, itself translated when a row has it, at
/// its own `{}` of the same rank.
struct TranslatedLine {
  std::string_view english;
  std::string_view translated;
};

/// The terminal's language: its lines, tried in order, and the help of each
/// option by the option's name ("--mute"). Both empty: English.
struct TerminalLanguage {
  std::vector<TranslatedLine> lines;
  std::vector<TranslatedLine> optionHelp;
};

/// Makes `language` the terminal's, for the rest of the run; the log's lines
/// on stderr follow it too (the kept entries stay in English).
void SetTerminalLanguage(TerminalLanguage language);

/// `english` in the terminal's language: translated by the first row it
/// matches, else as it is.
std::string ForTerminal(std::string_view english);

/// The help of `option` in the terminal's language, else `english`.
std::string OptionHelpForTerminal(std::string_view option, std::string_view english);

}  // namespace engine
