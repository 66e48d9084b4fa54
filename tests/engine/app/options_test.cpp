/*
 * Feeds command lines to ParseOptions and checks either the options read or the error text given
 * in their place. Parse() builds the argument array for the tests, which look at whether parsing
 * succeeded before they use the values. Two tables hold the rules that depend on several words at
 * once: when the toddler lock is wanted, and which lines are refused with which message. The help
 * text is checked last, for its layout and for a line on each listed option.
 */
#include "engine/app/options.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/case_name.h"

using engine::AppOptions;

namespace {

// The program's name goes in front because the real options start at the second word, as in main.
// The vector is taken by value, so the insertion changes only this copy. No null pointer follows
// the last word, so the count passed is the array's only end.
engine::Parsed<AppOptions> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "toyphone");
  return engine::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, NoneGiveTheDefaults) {
  auto parsed = Parse({});
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_FALSE(parsed->headless);
  EXPECT_FALSE(parsed->seconds);
  EXPECT_FALSE(parsed->fullscreen);
  EXPECT_FALSE(parsed->seed);
  EXPECT_TRUE(parsed->screenshots.empty());
}

TEST(Options, AHeadlessRunReadsEveryValue) {
  // Values come both as the next word and after an equals sign. In --screenshot=0=first.png the
  // first sign ends the option's name and the second belongs to the value, giving second 0 and
  // first.png. A repeated --screenshot adds to the list. --headless has to be here, since
  // --window-size and --kept-picture are refused without it.
  auto parsed = Parse({"--headless",
                       "--seconds",
                       "20",
                       "--script",
                       "taps.txt",
                       "--screenshot",
                       "12.5=colour.png",
                       "--screenshot=0=first.png",
                       "--audio-log",
                       "audio.tsv",
                       "--prefs-dir",
                       "prefs-test",
                       "--lang",
                       "uk",
                       "--seed",
                       "7",
                       "--resources",
                       "res",
                       "--mute",
                       "--lock",
                       "--hide-cursor",
                       "--fullscreen",
                       "--windowed",
                       "--verbose",
                       "--kept-picture",
                       "--window-size",
                       "430x765",
                       "--version",
                       "--microphone",
                       "said.wav",
                       "--import-voices",
                       "from-grandma",
                       "--play-limit",
                       "20",
                       "--rest-after=0"});
  ASSERT_TRUE(parsed) << parsed.error;
  const AppOptions& o = *parsed;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seconds, 20);
  EXPECT_EQ(o.script, "taps.txt");
  // Stops the test on a wrong count, because the lines below index both entries.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].seconds, 12.5);
  EXPECT_EQ(o.screenshots[0].file, "colour.png");
  EXPECT_EQ(o.screenshots[1].seconds, 0);
  EXPECT_EQ(o.audioLog, "audio.tsv");
  EXPECT_EQ(o.prefsDir, "prefs-test");
  EXPECT_EQ(o.microphone, "said.wav");
  EXPECT_EQ(o.importVoices, "from-grandma");
  EXPECT_TRUE(o.exportVoices.empty());
  EXPECT_EQ(o.language, "uk");
  EXPECT_EQ(o.seed, 7u);
  // Needs a command line of its own: --monkey is refused together with the --script used above.
  EXPECT_EQ(Parse({"--headless", "--monkey=300"})->monkey, 300);
  EXPECT_EQ(o.resources, "res");
  EXPECT_TRUE(o.mute && o.hideCursor && o.verbose && o.version && o.keptPicture);
  EXPECT_EQ(o.windowWidth, 430);
  EXPECT_EQ(o.windowHeight, 765);
  EXPECT_EQ(o.playLimit, 20);
  EXPECT_EQ(o.restAfter, 0) << "0 turns the rest off for the run, over what is stored";
  EXPECT_FALSE(Parse({})->playLimit) << "unset: as stored";
  EXPECT_EQ(o.lock, true);
  EXPECT_EQ(o.fullscreen, false) << "the last of --fullscreen and --windowed wins";
  EXPECT_TRUE(Parse({"-h"})->help);
}

/// A command line's words as one text, for naming a case.
std::string Joined(const std::vector<const char*>& args) {
  // Each word gets a space in front, so no arguments give an empty text. The tables pass the
  // case's index to CaseName along with this text.
  std::string words;
  for (const char* arg : args) words += std::string(" ") + arg;
  return words;
}

struct LockCase {
  std::vector<const char*> args;
  bool locked;
};
void PrintTo(const LockCase& c, std::ostream* out) {
  for (const char* a : c.args) *out << a << " ";
}

class OptionsLock : public ::testing::TestWithParam<LockCase> {};

// WantsLock works on the parsed options, after repeated words have been settled, so a case covers
// both the parsing and the decision.
TEST_P(OptionsLock, IsOnInFullScreenUnlessToldOtherwise) {
  auto parsed = Parse(GetParam().args);
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(engine::WantsLock(*parsed), GetParam().locked);
}

// Full screen alone turns the lock on, but not in a headless run, where it takes --lock itself. A
// plain --no-lock beats full screen, and of --no-lock and --lock the later one counts, as it does
// for --fullscreen and --windowed.
INSTANTIATE_TEST_SUITE_P(Table, OptionsLock,
                         ::testing::Values(LockCase{{}, false}, LockCase{{"--fullscreen"}, true},
                                           LockCase{{"--fullscreen", "--no-lock"}, false},
                                           LockCase{{"--no-lock", "--lock"}, true}, LockCase{{"--lock"}, true},
                                           LockCase{{"--fullscreen", "--windowed"}, false},
                                           LockCase{{"--headless", "--fullscreen"}, false},
                                           LockCase{{"--headless", "--lock"}, true}),
                         [](const auto& info) { return test::CaseName(Joined(info.param.args), info.index); });

// A value pasted by mistake: 10,000 characters.
const std::string kLongText(10000, 'x');
// The table holds plain pointers, so the text needs an owner that outlives the tests. It is
// defined first because objects in one file are initialised in the order they are written.
const char* const kLongValue = kLongText.c_str();

struct BadCommandLine {
  std::vector<const char*> args;
  const char* error;
};
void PrintTo(const BadCommandLine& c, std::ostream* out) {
  for (const char* a : c.args) *out << a << " ";
}

class OptionsBad : public ::testing::TestWithParam<BadCommandLine> {};

// The whole message is compared, not a part of it, so any change in an error's wording has to be
// made in this table too.
TEST_P(OptionsBad, GiveOneLineNamingTheOption) {
  auto parsed = Parse(GetParam().args);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error, GetParam().error);
}

// A missing value and an unusable one are told apart: --seconds as the last word needs a value,
// while an empty text after --script is a bad name. The word after an option is its value even
// with a dash in front, so --seed -7 complains about the number and not about an unknown option
// -7. Limits are tried from just outside where they are whole numbers: 1441 minutes against 1440.
// A long value is cut in the message and ends in dots.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsBad,
    ::testing::Values(
        BadCommandLine{{"--fulscreen"}, "unknown option '--fulscreen' (try --help)"},
        BadCommandLine{{"-x"}, "unknown option '-x' (try --help)"},
        BadCommandLine{{"taps.txt"}, "unexpected argument 'taps.txt' (try --help)"},
        BadCommandLine{{"--seconds"}, "--seconds needs a value: N"},
        BadCommandLine{{"--seconds", "soon"}, "--seconds 'soon': wants a number of seconds above 0"},
        BadCommandLine{{"--seconds", "0"}, "--seconds '0': wants a number of seconds above 0"},
        BadCommandLine{{"--seconds=inf"}, "--seconds 'inf': wants a number of seconds above 0"},
        BadCommandLine{{"--headless=yes"}, "--headless takes no value"},
        BadCommandLine{{"--screenshot", "colour.png"},
                       "--screenshot 'colour.png': wants SECONDS=FILE.png, such as 12.5=colour.png"},
        BadCommandLine{{"--screenshot", "-1=a.png"},
                       "--screenshot '-1=a.png': wants SECONDS=FILE.png, such as 12.5=colour.png"},
        BadCommandLine{{"--screenshot", "3=colour.jpg"}, "--screenshot '3=colour.jpg': wants a FILE.png"},
        BadCommandLine{{"--seed", "-7"}, "--seed '-7': wants a whole number from 0"},
        BadCommandLine{{"--seed", "7x"}, "--seed '7x': wants a whole number from 0"},
        BadCommandLine{{"--monkey", "0"}, "--monkey '0': wants a whole number above 0"},
        BadCommandLine{{"--monkey", "5", "--script", "taps.txt"},
                       "--monkey and --script can't be used together: run them one at a time"},
        BadCommandLine{{"--kept-picture"}, "--kept-picture is for --headless runs"},
        BadCommandLine{{"--headless", "--window-size", "1920"},
                       "--window-size '1920': wants a width and a height of 1 to 8192 pixels, such as 1920x1080"},
        BadCommandLine{{"--headless", "--window-size", "0x10"},
                       "--window-size '0x10': wants a width and a height of 1 to 8192 pixels, such as 1920x1080"},
        BadCommandLine{{"--window-size", "430x765"}, "--window-size is for --headless runs"},
        BadCommandLine{{"--seconds", "1e30"}, "--seconds '1e30': is longer than the longest run (1000000 s)"},
        BadCommandLine{{"--screenshot", "1e7=late.png"},
                       "--screenshot '1e7=late.png': is later than the longest run (1000000 s)"},
        BadCommandLine{{"--lang", kLongValue},
                       "--lang 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...': "
                       "wants a language code such as en, ru or uk"},
        BadCommandLine{{"--lang", "ukrainian"}, "--lang 'ukrainian': wants a language code such as en, ru or uk"},
        BadCommandLine{{"--lang", "e1"}, "--lang 'e1': wants a language code such as en, ru or uk"},
        BadCommandLine{{"--script", ""}, "--script '': wants a file or folder name"},
        BadCommandLine{{"--microphone"}, "--microphone needs a value: FILE.wav"},
        BadCommandLine{{"--import-voices", "a", "--export-voices", "b"},
                       "--import-voices and --export-voices can't be used together: run them one at a time"},

        BadCommandLine{{"--play-limit", "-5"}, "--play-limit '-5': wants whole minutes from 0 (off) to 1440"},
        BadCommandLine{{"--play-limit", "7.5"}, "--play-limit '7.5': wants whole minutes from 0 (off) to 1440"},
        BadCommandLine{{"--rest-after", "1441"}, "--rest-after '1441': wants whole minutes from 0 (off) to 1440"},
        BadCommandLine{{"--rest-after"}, "--rest-after needs a value: MINUTES"}),
    [](const auto& info) { return test::CaseName(Joined(info.param.args), info.index); });

TEST(Options, HelpHasALinePerOption) {
  // Set before the help is made, because the usage line takes the program's name from the log.
  engine::Log::SetProgramName("phone");
  std::string help = engine::HelpText("A phone.\n", "See phone(6).\n");
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // The first text passed in follows the usage line, and the second closes the help.
  EXPECT_EQ(help.rfind("Usage: phone [OPTION]...\nA phone.\n", 0), 0u);
  EXPECT_TRUE(help.ends_with("touch the dots.\nSee phone(6).\n")) << help;
  EXPECT_NE(help.find("the badge in the settings"), std::string::npos) << "how a parent changes a stored language";
  for (const char* option : {"--headless",          "--seconds N",        "--script FILE",   "--screenshot S=FILE.png",
                             "--audio-log FILE",    "--prefs-dir DIR",    "--lang CODE",     "--seed N",
                             "--fullscreen",        "--windowed",         "--lock",          "--mute",
                             "--hide-cursor",       "--monkey N",         "--resources DIR", "--help",
                             "--no-lock",           "--verbose",          "--version",       "--microphone FILE.wav",
                             "--import-voices DIR", "--export-voices DIR"}) {
    // The line break and two spaces before the name, and the space after it, make this match an
    // option's own line: neither --no-lock nor a mention inside a sentence can stand in for
    // --lock.
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
  // The last entry is no heading but a quoted word that has to appear somewhere in the help.
  for (const char* heading : {"\nPlaying:\n", "\nThe family's voices:\n", "\nTesting:\n", "\nOther:\n", "\"quit\""}) {
    EXPECT_NE(help.find(heading), std::string::npos) << heading;
  }
  std::istringstream lines(help);
  // The limit counts bytes, without the line break that getline takes off.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

}  // namespace
