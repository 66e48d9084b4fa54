/*
 * Checks the translation of terminal lines and option help, first with a small made-up table and
 * then with the Russian one. A line is matched whole against rows whose {} holes stand for any
 * text, and the text of a hole can be translated in turn. The chosen language, program name and
 * log echo belong to the whole process, so a test sets what it needs before it asks for text.
 */
#include "engine/app/terminal_text.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/app/options.h"
#include "engine/app/terminal_russian.h"
#include "engine/core/log.h"

namespace {

using engine::ForTerminal;
using engine::OptionHelpForTerminal;

// The quotes differ between the two sides, '{}' against <<{}>>, so a result shows whether the
// row's own marks were used or the English ones were left.
const engine::TerminalLanguage kTestLanguage = {.lines = {{"hello", "privet"},
                                                          {"--{} '{}': {}", "--{} <<{}>>: {}"},
                                                          {"wants a number", "nuzhno chislo"},
                                                          {"no clip '{}' under '{}'", "net zapisi <<{}>> v <<{}>>"},
                                                          {"audio: {}", "zvuk: {}"}},
                                                .optionHelp = {{"--mute", "bez zvuka"}}};

// Needs a process in which no language has been set yet, so it has to run before the tests that
// set one.
TEST(TerminalText, IsEnglishUntilALanguageIsChosen) {
  EXPECT_EQ(ForTerminal("hello"), "hello");
  EXPECT_EQ(OptionHelpForTerminal("--mute", "start with all sound off"), "start with all sound off");
}

TEST(TerminalText, TranslatesAWholeLineAndLeavesAnUnknownOneInEnglish) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(ForTerminal("hello"), "privet");
  // Begins with the words of a row but isn't the whole of it, so it stays as it is.
  EXPECT_EQ(ForTerminal("hello there"), "hello there");
  EXPECT_EQ(ForTerminal(""), "");
}

// A hole ends at the first place where the pattern's next words appear, and the last hole runs to
// the closing quote. In "no clip 'x' under 'y' under 'z'" the first hole is therefore x and the
// second is y' under 'z.
TEST(TerminalText, CarriesTheTextOfEachHoleToItsPlace) {
  engine::SetTerminalLanguage(kTestLanguage);
  EXPECT_EQ(ForTerminal("no clip 'a/b' under '/data'"), "net zapisi <<a/b>> v <</data>>");
  // A value that itself looks like the pattern keeps its words.
  EXPECT_EQ(ForTerminal("no clip 'x' under 'y' under 'z'"), "net zapisi <<x>> v <<y' under 'z>>");
  // A hole may be empty.
  EXPECT_EQ(ForTerminal("audio: "), "zvuk: ");
}

TEST(TerminalText, TranslatesTheTextOfAHoleWhenARowHasIt) {
  engine::SetTerminalLanguage(kTestLanguage);
  // The row "--{} '{}': {}" gives the holes seconds, soon and "wants a number"; the third is a row
  // itself, so it is translated as well. In the next line the third hole has no row and stays
  // English inside the translated frame.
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
  // Without the echo nothing would reach stderr to be captured.
  engine::Log::SetEcho(true);
  ::testing::internal::CaptureStderr();
  engine::Log::Info("audio: dummy device");
  engine::Log::Warning("hello");
  std::string shown = ::testing::internal::GetCapturedStderr();
  // The program's name and "warning: " are put on after the translation: "hello" matches its row
  // only without them.
  EXPECT_EQ(shown, "phone: zvuk: dummy device\nphone: warning: privet\n");
  // Entries stay in English so that a search of the log gives the same answer in any language.
  EXPECT_TRUE(engine::Log::Contains("audio: dummy device"));

  // An empty table brings English back, here and for the tests that run later in this process.
  engine::SetTerminalLanguage({});
  ::testing::internal::CaptureStderr();
  engine::Log::Info("audio: dummy device");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "phone: audio: dummy device\n");
}

size_t Holes(std::string_view text) {
  size_t holes = 0;
  // Steps two characters past each find, so "--{} '{}': {}" counts three.
  for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++holes;
  return holes;
}

// A row that loses or adds a hole puts a value in the wrong place; a row of
// holes alone would match every line.
TEST(TerminalText, EveryRussianRowKeepsItsHolesAndHasWordsOfItsOwn) {
  std::set<std::string_view> seen;
  for (const engine::TranslatedLine& row : engine::RussianTerminal().lines) {
    EXPECT_EQ(Holes(row.english), Holes(row.translated)) << row.english;
    // Each hole takes two characters, so a row of holes alone has exactly twice as many characters
    // as holes and fails: "{}{}" has 4, which isn't above 4.
    EXPECT_GT(row.english.size(), 2 * Holes(row.english)) << row.english;
    EXPECT_TRUE(seen.insert(row.english).second) << "twice: " << row.english;
  }
}

TEST(TerminalText, TheRussianHelpNamesEveryOptionAndOnlyOptionsThatExist) {
  engine::Log::SetProgramName("phone");
  // Taken before the language changes, because option names are looked up in the English text and
  // translations in the Russian one.
  const std::string english = engine::HelpText();
  engine::SetTerminalLanguage(engine::RussianTerminal());
  const std::string russian = engine::HelpText();
  // Searching backwards from position 0 can only match at the very start, so the usage line must
  // come first.
  EXPECT_EQ(russian.rfind("Использование: phone [ПАРАМЕТР]...\n", 0), 0u) << russian;
  for (const char* heading : {"\nИгра:\n", "\nГолоса семьи:\n", "\nДля проверки:\n", "\nПрочее:\n", "«quit»"}) {
    EXPECT_NE(russian.find(heading), std::string::npos) << heading;
  }
  for (const engine::TranslatedLine& row : engine::RussianTerminal().optionHelp) {
    // The line break and two spaces before the name and the space after it make the whole name
    // match, not a part of a longer option.
    EXPECT_NE(english.find(std::string("\n  ") + std::string(row.english) + " "), std::string::npos)
        << "no such option: " << row.english;
    EXPECT_NE(russian.find(row.translated), std::string::npos) << row.english;
  }
}

// A new option without its row shows English in the middle of the Russian
// list, which a parent reading it takes for a mistake.
TEST(TerminalText, EveryOptionHasItsRussianHelp) {
  engine::Log::SetProgramName("phone");
  // An earlier test may have left Russian switched on.
  engine::SetTerminalLanguage({});
  const std::string english = engine::HelpText();
  std::set<std::string_view> translated;
  for (const engine::TranslatedLine& row : engine::RussianTerminal().optionHelp) translated.insert(row.english);
  for (size_t at = english.find("\n  --"); at != std::string::npos; at = english.find("\n  --", at + 1)) {
    // Skips the line break and two spaces to land on the dashes; the name then runs to the next
    // space or line end, so "\n  --mute   start" gives "--mute".
    const size_t start = at + 3;
    const std::string name = english.substr(start, english.find_first_of(" \n", start) - start);
    EXPECT_TRUE(translated.contains(name)) << "no Russian help for " << name;
  }
}

TEST(TerminalText, TheRussianTableTranslatesTheCommandLinesComplaints) {
  engine::SetTerminalLanguage(engine::RussianTerminal());
  // Both the frame and the complaint inside it must come out in Russian.
  EXPECT_EQ(ForTerminal("--seconds 'soon': wants a number of seconds above 0"),
            "--seconds «soon»: нужно число секунд больше 0");
  EXPECT_EQ(ForTerminal("unknown option '--fulscreen' (try --help)"),
            "неизвестный параметр «--fulscreen» (см. --help)");
  EXPECT_EQ(ForTerminal("--seconds needs a value: N"), "--seconds: нужно значение N");
}

TEST(TerminalText, TheRussianTableTranslatesWhatTheVoicesImportSays) {
  engine::SetTerminalLanguage(engine::RussianTerminal());
  EXPECT_EQ(ForTerminal("took ENG/34.wav"), "взято: ENG/34.wav");
  EXPECT_EQ(ForTerminal("refused ENG/99.wav: is not named by a line's number, 01 to 48"),
            "не взято: ENG/99.wav: имя — не номер фразы от 01 до 48");
  // Two holes in one row: the counts 3 and 1 must not change places.
  EXPECT_EQ(ForTerminal("imported 3 recorded lines, refused 1"), "взято записанных голосов: 3, не взято: 1");
  EXPECT_EQ(ForTerminal("exported 2 recorded lines"), "скопировано записанных голосов: 2");
  EXPECT_EQ(ForTerminal("exported RUS/01.wav"), "скопировано: RUS/01.wav");
  EXPECT_EQ(ForTerminal("--import-voices '/tmp/v': is not a folder"), "--import-voices «/tmp/v»: это не папка");
  EXPECT_EQ(ForTerminal("--play-limit 'x': wants whole minutes from 0 (off) to 1440"),
            "--play-limit «x»: нужно целое число минут от 0 (выключено) до 1440");
}

}  // namespace
