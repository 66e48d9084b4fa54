/*
 * Feeds script text to the parser and checks the actions it returns, or the one error that names
 * the file and line. A good script comes back as a list sorted by time; a single bad line refuses
 * the whole script. Most tests parse strings directly, and the last one also reads from disk.
 */
#include "engine/app/script.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/temp_folder.h"

using engine::ScriptAction;
using engine::ScriptActionKind;

namespace {

// The times stand in the text as 2.5, 1, 4, 2.5, 0, 9 and must come back as 0, 1, 2.5, 2.5, 4, 9.
// The text also mixes in a blank line, comments, a Windows line end and names with spaces.
TEST(Script, ReadsEveryActionSortedByTime) {
  auto parsed = engine::ParseScript(
      "# a morning at the phone\n"
      "\n"
      "2.5 tap Phone/Button3\n"
      "1   tap 360 640   # the middle of the view\n"
      "4 slide Voice Slider 0.25\r\n"
      "2.5 key Escape\n"
      "0 tap Settings Button\n"
      "9 key AC Back\n",
      "taps.txt");
  ASSERT_TRUE(parsed) << parsed.error;
  const std::vector<ScriptAction>& a = *parsed;
  // Stops the test on a wrong count, since the checks below index up to a[5].
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[0].kind, ScriptActionKind::Tap);
  EXPECT_EQ(a[0].target, "Settings Button");
  EXPECT_EQ(a[1].kind, ScriptActionKind::TapAt);
  EXPECT_EQ(a[1].seconds, 1);
  EXPECT_EQ(a[1].x, 360);
  EXPECT_EQ(a[1].y, 640);
  EXPECT_EQ(a[1].line, 4);
  EXPECT_EQ(a[2].target, "Phone/Button3");
  EXPECT_EQ(a[2].seconds, 2.5);
  EXPECT_EQ(a[3].kind, ScriptActionKind::Key) << "same time: file order";
  EXPECT_EQ(a[3].target, "Escape");
  EXPECT_EQ(a[4].kind, ScriptActionKind::Slide);
  // The last word is the number and all before it is the name, so a name may hold spaces; the
  // carriage return must not stick to the 0.25.
  EXPECT_EQ(a[4].target, "Voice Slider");
  EXPECT_EQ(a[4].value, 0.25f);
  EXPECT_EQ(a[5].target, "AC Back");
}

struct BadLine {
  const char* line;
  const char* error;
};
// Makes GoogleTest print the script line when a case fails, instead of the bytes of the struct.
void PrintTo(const BadLine& b, std::ostream* out) { *out << b.line; }

class ScriptBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBad, NamesTheFileAndLine) {
  // The tested line stands third, after a good line and a comment and before another good one, so
  // the error must say 3 and no actions may be returned.
  auto parsed =
      engine::ParseScript(std::string("1 tap A\n# fine so far\n") + GetParam().line + "\n3 tap B\n", "taps.txt");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error, std::string("taps.txt:3: ") + GetParam().error);
}

// A number after `tap` makes it a position, so "2 tap 100" lacks its Y, while a bare "2 tap" may
// still want a name. 721 is one past the view's width. The last row shows that an overlong word is
// cut short in the message.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptBad,
    ::testing::Values(
        BadLine{"soon tap A", "'soon' is not a time in seconds from 0"},
        BadLine{"-1 tap A", "'-1' is not a time in seconds from 0"},
        BadLine{"2", "a time needs an action: tap, slide, hold, key or dots"},
        BadLine{"2 poke A", "unknown action 'poke' (tap, slide, hold, key or dots)"},
        BadLine{"2 tap", "tap needs an object name or X Y"}, BadLine{"2 tap 100", "tap X Y wants two numbers"},
        BadLine{"2 tap 100 y", "tap X Y wants two numbers"}, BadLine{"2 tap 1 2 3", "tap X Y wants two numbers"},
        BadLine{"2 tap 721 10", "tap X Y is outside the 720 x 1280 view"},
        BadLine{"2 tap 10 -1", "tap X Y is outside the 720 x 1280 view"},
        BadLine{"2 slide Voice", "slide wants an object name and a number"},
        BadLine{"2 slide Voice loud", "slide wants an object name and a number"},
        BadLine{"2 key", "key needs a key name"}, BadLine{"2 key Escapee", "'Escapee' is not a key name"},
        BadLine{"1e15 tap A", "'1e15' is later than the longest run (1000000 s)"},
        BadLine{"3 hold A 1e300", "the hold ends later than the longest run (1000000 s)"},
        BadLine{"2 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
                "unknown action 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...' (tap, slide, "
                "hold, key or dots)"}),
    [](const auto& info) { return test::CaseName(info.param.line, info.index); });

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
  // The mark is a literal of its own because a hex escape takes in every hex digit after it:
  // joined to the next literal, \xbf would swallow the 1 of 1.5.
  auto parsed = engine::ParseScript(
      "\xef\xbb\xbf"
      "1.5 tap PlayButton\n",
      "bom.txt");
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed->at(0).seconds, 1.5);
  EXPECT_EQ(parsed->at(0).target, "PlayButton");
}

TEST(Script, AFileIsReadOrNamedAsMissing) {
  test::TempFolder folder;
  auto file = folder.Write("taps.txt", "0.5 tap Button4\n");
  auto parsed = engine::ReadScript(file);
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed->at(0).target, "Button4");
  auto missing = engine::ReadScript(folder.Path() / "none.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error, (folder.Path() / "none.txt").string() + ": no such script file");
  // A folder can be opened by path but is no script, so it is refused, while an empty text is a
  // valid script without actions.
  EXPECT_FALSE(engine::ReadScript(folder.Path()));
  EXPECT_TRUE(engine::ParseScript("", "empty.txt")->empty());
}

}  // namespace
