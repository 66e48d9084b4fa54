// What the child sees, checked on pixels of the real program's screenshots:
// the phone under the stage, the colour level's scenery after a colour
// button, the rainbow that a tap keeps out, and the note buttons' letters.
#include <gtest/gtest.h>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::kPlay;
using e2e::kPlayable;
using e2e::Rgb;
using e2e::ToyphoneRun;

testing::AssertionResult Near(std::optional<Rgb> pixel, Rgb expected, int tolerance = 24) {
  if (!pixel) return testing::AssertionFailure() << "no screenshot";
  if (std::abs(pixel->r - expected.r) <= tolerance && std::abs(pixel->g - expected.g) <= tolerance &&
      std::abs(pixel->b - expected.b) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "pixel " << pixel->r << "," << pixel->g << "," << pixel->b;
}

enum class Hue { Red, Green };
constexpr double kFadeOut = 0.4;

testing::AssertionResult Is(std::optional<Rgb> pixel, Hue hue) {
  if (!pixel) return testing::AssertionFailure() << "no screenshot";
  const Rgb& p = *pixel;
  bool ok = hue == Hue::Red ? p.r > p.g + 80 && p.r > p.b + 80 : p.g > p.r + 40 && p.g > p.b + 40;
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel " << p.r << "," << p.g << "," << p.b;
}

constexpr Rgb kPhoneBody{21, 176, 164};  // ui/phone_body's teal

TEST(Screenshot, ThePhoneStandsUnderTheStageOnceTheCoverHasLifted) {
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, kPlayable, "en", {{kPlayable, "game"}}), 0) << run.Errors();

  for (auto [x, y] : {std::pair{20, 900}, {700, 900}, {360, 1272}}) {
    EXPECT_TRUE(Near(run.Pixel("game", x, y), kPhoneBody)) << x << "," << y;
  }
  // The instrument level's curtains are red, not the cover's night blue.
  EXPECT_TRUE(Is(run.Pixel("game", 20, 300), Hue::Red));
}

struct Colour {
  const char* button;
  Hue hue;
};
void PrintTo(const Colour& c, std::ostream* out) { *out << c.button; }

class ColourButton : public ::testing::TestWithParam<Colour> {};

TEST_P(ColourButton, PaintsTheSceneryAndTheDress) {
  std::vector<std::string> script;
  const double at = e2e::GoToPanel(1, script);
  // Another colour first, so the pressed one is seen to arrive.
  const char* other = GetParam().hue == Hue::Red ? "ColorPanel/Button8" : "ColorPanel/Button4";
  script.push_back(At(at, std::string("tap ") + other));
  script.push_back(At(at + 1.2, std::string("tap ") + GetParam().button));
  ToyphoneRun run;
  // The item fades in over 0.4 s.
  ASSERT_EQ(run.Run(script, at + 2, "en", {{at + 1.8, "colour"}}), 0) << run.Errors();

  EXPECT_TRUE(Is(run.Pixel("colour", 100, 560), GetParam().hue)) << "the ground";
  EXPECT_TRUE(Is(run.Pixel("colour", 380, 430), GetParam().hue)) << "the dress";
}

INSTANTIATE_TEST_SUITE_P(Table, ColourButton,
                         ::testing::Values(Colour{"ColorPanel/Button4", Hue::Red},
                                           Colour{"ColorPanel/Button8", Hue::Green}),
                         [](const auto& info) { return test::CaseName(info.param.button); });

TEST(Screenshot, ATapOnTheRainbowKeepsItOutAfterItsTune) {
  std::vector<std::string> script;
  const double at = e2e::GoToPanel(1, script);
  script.push_back(At(at, "tap ColorPanel/Button10"));
  const double end = at + e2e::ClipLength("music/Nota1_color");
  ToyphoneRun untapped;
  ASSERT_EQ(untapped.Run(script, end + 1, "en", {{at + 1, "out"}, {end + 2 * kFadeOut, "after"}}), 0)
      << untapped.Errors();
  script.push_back(At(at + 1.2, "tap Rainbow"));
  ToyphoneRun tapped;
  ASSERT_EQ(tapped.Run(script, end + 1, "en", {{end + 2 * kFadeOut, "after"}}), 0) << tapped.Errors();

  constexpr int x = 360, y = 130;  // the top of the arc's red band, over the girl's bow
  EXPECT_TRUE(Is(untapped.Pixel("out", x, y), Hue::Red)) << "the tune brings the rainbow out";
  EXPECT_FALSE(Is(untapped.Pixel("after", x, y), Hue::Red)) << "and takes it away at its end";
  EXPECT_TRUE(Is(tapped.Pixel("after", x, y), Hue::Red)) << "unless it was tapped";
}

/// How many pixels of a grid over a button's icon differ between the two runs' "notes".
int DifferingPixels(const ToyphoneRun& a, const ToyphoneRun& b, int x, int y) {
  std::vector<std::pair<int, int>> grid;
  for (int dy = -40; dy <= 40; dy += 4) {
    for (int dx = -40; dx <= 40; dx += 4) grid.emplace_back(x + dx, y + dy);
  }
  const auto first = a.Pixels("notes", grid), second = b.Pixels("notes", grid);
  int differing = 0;
  for (size_t i = 0; i < grid.size(); ++i) {
    if (!second[i] || !Near(first[i], *second[i])) ++differing;
  }
  return differing;
}

TEST(Screenshot, TheLastTwoNoteButtonsReadEachLanguagesLetters) {
  std::vector<std::string> script;
  const double at = e2e::GoToPanel(3, script);
  ToyphoneRun english, russian;
  ASSERT_EQ(english.Run(script, at + 1, "en", {{at + 0.5, "notes"}}), 0) << english.Errors();
  ASSERT_EQ(russian.Run(script, at + 1, "ru", {{at + 0.5, "notes"}}), 0) << russian.Errors();

  constexpr int row = 987;  // the panel's bottom row: A, A# / B, B / H
  EXPECT_EQ(DifferingPixels(english, russian, 286, row), 0) << "A reads A in both";
  EXPECT_GT(DifferingPixels(english, russian, 434, row), 20) << "A# in English, B in Russian";
  EXPECT_GT(DifferingPixels(english, russian, 582, row), 20) << "B in English, H in Russian";
}

}  // namespace
