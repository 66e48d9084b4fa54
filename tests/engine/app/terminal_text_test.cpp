#include "engine/app/terminal_text.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/app/options.h"
#include "engine/app/terminal_russian.h"
#include "engine/core/log.h"

namespace {

using engine::ForTerminal;
using engine::OptionHelpForTerminal;

const engine::TerminalLanguage kTestLanguage = {.lines = {{"hello", "privet"},
                                                          {"--{} '{}': {}", "--{} <<{}>>: {}"},
                                                          {"wants a number", "nuzhno chislo"},
                                                          {"no clip '{}' under '{}'", "net zapisi <<{}>> v <<{}>>"},
                                                          {"audio: {}", "zvuk: {}"}},
                                                .optionHelp = {{"--mute", "bez zvuka"}}};

TEST(TerminalText, IsEnglishUntilALanguageIsChosen) {
  EXPECT_EQ(ForTerminal("hello"), "hello");
  EXPECT_EQ(OptionHelpForTerminal("--mute", "start with all sound off"), "start with all sound off");
}

TEST(TerminalText, TranslatesAWholeLineAndLeavesAnUnknownOneInEnglish) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(ForTerminal("hello"), "privet");
  EXPECT_EQ(ForTerminal("hello there"), "hello there");
  EXPECT_EQ(ForTerminal(""), "");
}

TEST(TerminalText, CarriesTheTextOfEachHoleToItsPlace) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(ForTerminal("no clip 'a/b' under '/data'"), "net zapisi <<a/b>> v <</data>>");
  // A value that itself looks like the pattern keeps its words.
  EXPECT_EQ(ForTerminal("no clip 'x' under 'y' under 'z'"), "net zapisi <<x>> v <<y' under 'z>>");
  EXPECT_EQ(ForTerminal("audio: "), "zvuk: ");
}

TEST(TerminalText, TranslatesTheTextOfAHoleWhenARowHasIt) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(ForTerminal("--seconds 'soon': wants a number"), "--seconds <<soon>>: nuzhno chislo");
  EXPECT_EQ(ForTerminal("--seconds 'soon': wants a colour"), "--seconds <<soon>>: wants a colour");
}

TEST(TerminalText, GivesAnOptionsHelpByItsNameElseTheEnglish) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(OptionHelpForTerminal("--mute", "start with all sound off"), "bez zvuka");
  EXPECT_EQ(OptionHelpForTerminal("--microphone", "listen to the room"), "listen to the room");
}

TEST(TerminalText, TranslatesTheLogOnStderrButKeepsItsEntriesInEnglish) {
  engine::SetTerminalLanguage(kTestLanguage);
  engine::Log::SetProgramName("phone");
  engine::Log::SetEcho(true);
  ::testing::internal::CaptureStderr();
  engine::Log::Info("audio: dummy device");
  engine::Log::Warning("hello");
  std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "phone: zvuk: dummy device\nphone: warning: privet\n");
  EXPECT_TRUE(engine::Log::Contains("audio: dummy device"));

  engine::SetTerminalLanguage({});
  ::testing::internal::CaptureStderr();
  engine::Log::Info("audio: dummy device");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "phone: audio: dummy device\n");
}

size_t Holes(std::string_view text) {
  size_t holes = 0;
  for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++holes;
  return holes;
}

// A row that loses or adds a hole puts a value in the wrong place; a row of
// holes alone would match every line.
TEST(TerminalText, EveryRussianRowKeepsItsHolesAndHasWordsOfItsOwn) {
  std::set<std::string_view> seen;
  for (const engine::TranslatedLine& row : engine::RussianTerminal().lines) {
    EXPECT_EQ(Holes(row.english), Holes(row.translated)) << row.english;
    EXPECT_GT(row.english.size(), 2 * Holes(row.english)) << row.english;
    EXPECT_TRUE(seen.insert(row.english).second) << "twice: " << row.english;
  }
}

TEST(TerminalText, TheRussianHelpNamesEveryOptionAndOnlyOptionsThatExist) {
  engine::Log::SetProgramName("phone");
  const std::string english = engine::HelpText();
  engine::SetTerminalLanguage(engine::RussianTerminal());
  const std::string russian = engine::HelpText();
  EXPECT_EQ(russian.rfind("Использование: phone [ПАРАМЕТР]...\n", 0), 0u) << russian;
  for (const char* heading : {"\nИгра:\n", "\nДля проверки:\n", "\nПрочее:\n", "«quit»"}) {
    EXPECT_NE(russian.find(heading), std::string::npos) << heading;
  }
  for (const engine::TranslatedLine& row : engine::RussianTerminal().optionHelp) {
    EXPECT_NE(english.find(std::string("\n  ") + std::string(row.english) + " "), std::string::npos)
        << "no such option: " << row.english;
    EXPECT_NE(russian.find(row.translated), std::string::npos) << row.english;
  }
}

TEST(TerminalText, TheRussianTableTranslatesTheCommandLinesComplaints) {
  engine::SetTerminalLanguage(engine::RussianTerminal());
  EXPECT_EQ(ForTerminal("--seconds 'soon': wants a number of seconds above 0"),
            "--seconds «soon»: нужно число секунд больше 0");
  EXPECT_EQ(ForTerminal("unknown option '--fulscreen' (try --help)"),
            "неизвестный параметр «--fulscreen» (см. --help)");
  EXPECT_EQ(ForTerminal("--seconds needs a value: N"), "--seconds: нужно значение N");
}

}  // namespace
