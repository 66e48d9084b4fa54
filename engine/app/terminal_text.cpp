/*
 * Translates finished lines of output by matching them against patterns with holes. ForTerminal
 * walks the rows of the one shared language; Match tests a row and collects the texts in its
 * holes, and Fill puts them into the translation, sending each through ForTerminal again.
 * SetTerminalLanguage replaces the shared language and connects or disconnects the log.
 */
#include "engine/app/terminal_text.h"

#include "engine/core/log.h"

namespace engine {
namespace {

TerminalLanguage& Current() {
  // Made on first use and empty until set, so every lookup before SetTerminalLanguage gives back
  // the English.
  static TerminalLanguage language;
  return language;
}

constexpr std::string_view kHole = "{}";

// Whether `text` matches `pattern`; the texts standing for its holes are
// appended to `holes`. A hole takes the shortest text after which the rest
// of the pattern matches.
bool Match(std::string_view pattern, std::string_view text, std::vector<std::string_view>& holes) {
  size_t hole = pattern.find(kHole);
  if (hole == std::string_view::npos) return pattern == text;
  // A text shorter than the pattern's start fails here too, which keeps the remove_prefix on
  // `text` below within its length.
  if (text.substr(0, hole) != pattern.substr(0, hole)) return false;
  pattern.remove_prefix(hole + kHole.size());
  text.remove_prefix(hole);
  std::string_view next = pattern.substr(0, pattern.find(kHole));
  // Tries each place where the literal after the hole occurs, nearest first. For "resources: {} is
  // too big" and "resources: a.png is too big", " is too big" is found at 5 and the hole is
  // "a.png". When the pattern ends in a hole, `next` is empty and `end` grows one by one until the
  // hole takes all the text.
  for (size_t end = text.find(next); end != std::string_view::npos; end = text.find(next, end + 1)) {
    holes.push_back(text.substr(0, end));
    if (Match(pattern, text.substr(end), holes)) return true;
    // Takes back the failed guess, so `holes` is unchanged whenever Match returns false.
    holes.pop_back();
  }
  return false;
}

std::string Fill(std::string_view translated, const std::vector<std::string_view>& holes) {
  std::string line;
  size_t rank = 0;
  for (size_t hole = translated.find(kHole); hole != std::string_view::npos; hole = translated.find(kHole)) {
    line += translated.substr(0, hole);
    // A translation with more holes than the English gets nothing in the extra ones; one with
    // fewer drops the texts left over.
    if (rank < holes.size()) line += ForTerminal(holes[rank++]);
    translated.remove_prefix(hole + kHole.size());
  }
  return line + std::string(translated);
}

}  // namespace

void SetTerminalLanguage(TerminalLanguage language) {
  Current() = std::move(language);
  // Only the lines decide whether the log is translated; a language with option help alone leaves
  // it in English.
  if (Current().lines.empty()) {
    Log::SetTranslation(nullptr);
  } else {
    Log::SetTranslation(&ForTerminal);
  }
}

std::string ForTerminal(std::string_view english) {
  for (const TranslatedLine& row : Current().lines) {
    // Fresh for each row, as ranks count from the row's own first hole.
    std::vector<std::string_view> holes;
    if (Match(row.english, english, holes)) return Fill(row.translated, holes);
  }
  return std::string(english);
}

std::string OptionHelpForTerminal(std::string_view option, std::string_view english) {
  for (const TranslatedLine& row : Current().optionHelp) {
    if (row.english == option) return std::string(row.translated);
  }
  return std::string(english);
}

}  // namespace engine
