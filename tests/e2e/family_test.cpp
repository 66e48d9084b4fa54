// A family computer: the toddler lock keeps a child's taps inside the game
// while a grown-up's three-second hold and the gate's dots still leave it, the note to
// grown-ups speaks the game's language, --mute starts silent with the
// sliders able to bring the sound back, and Return or Space starts the game.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::kFrame;
using e2e::kPlay;
using e2e::kPlayable;
using e2e::ToyphoneRun;

constexpr const char* kOpened = "open url: https://toyphone.example/";
constexpr double kHold = 3;  // a grown-up's hold, in seconds

// A button that leaves the game, with the script that reaches it (pressing
// it at `at`) and whether leaving ends the run.
struct Leaving {
  const char* name;
  std::vector<std::string> before;  // script lines that show the button
  double at;
  bool quits;
};
void PrintTo(const Leaving& l, std::ostream* out) { *out << l.name; }

const Leaving kLeaving[] = {
    {"RateButton", {}, kPlay, false},
    // The gear too is a grown-up's under the lock: held, then the dots (which touch nothing without the lock).
    {"SiteButton",
     {At(kPlay, "tap PlayButton"), At(kPlayable, "hold SettingsButton 3.2"), At(kPlayable + 3.1, "dots")},
     kPlayable + 4.4,
     false},
    {"BottomButton3", {At(kPlay, "tap PlayButton")}, kPlayable, true},
};

/// Whether the run left the game: opened the page, or ended before the screenshot "later".
bool Left(const ToyphoneRun& run, const Leaving& button) {
  return button.quits ? !run.HasScreenshot("later") : run.Errors().find(kOpened) != std::string::npos;
}

class LeavingButton : public ::testing::TestWithParam<Leaving> {
 protected:
  /// Runs the script that shows the button, then `action` on it ("tap NAME",
  /// "hold NAME 3.5"), and touches the gate's dots when they would show.
  int Run(ToyphoneRun& run, const std::string& action) {
    const Leaving& button = GetParam();
    std::vector<std::string> script = button.before;
    script.push_back(At(button.at, action));
    script.push_back(At(button.at + kHold + 0.2, "dots"));
    return run.Run(script, button.at + kHold + 2, "en", {{button.at + kHold + 1, "later"}});
  }
  static std::string Tap() { return std::string("tap ") + GetParam().name; }
  static std::string Hold(double seconds) {
    return std::string("hold ") + GetParam().name + " " + std::to_string(seconds);
  }
};

TEST_P(LeavingButton, LeavesAtATapWithoutTheLock) {
  ToyphoneRun run;
  ASSERT_EQ(Run(run, Tap()), 0) << run.Errors();
  EXPECT_TRUE(Left(run, GetParam())) << run.Errors();
}

TEST_P(LeavingButton, UnderTheLockATapOnlyClicksAndAHoldOfThreeSecondsAndTheDotsLeave) {
  ToyphoneRun run;
  run.SetOptions({"--lock"});
  ASSERT_EQ(Run(run, Tap()), 0) << run.Errors();
  EXPECT_FALSE(Left(run, GetParam())) << run.Errors();
  EXPECT_NEAR(run.FirstStart("knopki/Knopki_menu", GetParam().at - kFrame).value_or(-1), GetParam().at, 2 * kFrame)
      << "the tap still clicks at once";

  ASSERT_EQ(Run(run, Hold(kHold - 0.5)), 0) << run.Errors();
  EXPECT_FALSE(Left(run, GetParam())) << "let go too soon: " << run.Errors();

  ASSERT_EQ(Run(run, Hold(kHold + 0.5)), 0) << run.Errors();
  EXPECT_TRUE(Left(run, GetParam())) << run.Errors();
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingButton, ::testing::ValuesIn(kLeaving),
                         [](const auto& info) { return std::string(info.param.name); });

// A toddler on the grown-up's lap hammers the phone's buttons while the
// grown-up holds the red key: the hammering uses up the one-press-a-second
// throttle, which must not refuse the quit the gate opens.
TEST(GrownUpsHold, SurvivesAToddlerHammeringOtherButtonsAndTheThrottle) {
  ToyphoneRun run;
  run.SetOptions({"--lock"});
  std::vector<std::string> script = {At(kPlay, "tap PlayButton"), At(kPlayable, "hold BottomButton3 3.5")};
  for (double at = kPlayable + 0.2; at < kPlayable + kHold - 0.1; at += 0.4) script.push_back(At(at, "tap Button0"));
  script.push_back(At(kPlayable + kHold + 0.2, "dots"));
  ASSERT_EQ(run.Run(script, kPlayable + kHold + 3, "en", {{kPlayable + kHold + 2, "later"}}), 0) << run.Errors();
  EXPECT_GE(run.Starts("Voices/ENG/20").size(), 2u) << "the hammering plays: " << run.Errors();
  EXPECT_FALSE(run.HasScreenshot("later")) << "the grown-up quit: " << run.Errors();
}

TEST(LockNote, SpeaksTheGamesLanguage) {
  ToyphoneRun english, russian;
  english.SetOptions({"--lock"});
  russian.SetOptions({"--lock"});
  ASSERT_EQ(english.Run({}, 1, "en", {{0.5, "note"}}), 0) << english.Errors();
  ASSERT_EQ(russian.Run({}, 1, "ru", {{0.5, "note"}}), 0) << russian.Errors();
  auto differ = [&](int x, int y) {
    e2e::Rgb a = english.Pixel("note", x, y).value(), b = russian.Pixel("note", x, y).value();
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
  };
  // A few points of each line of words (every read decodes the picture anew), and of the Escape key.
  int changed = 0, keyChanged = 0;
  for (int y : {38, 78}) {
    for (int x = 240; x < 560; x += 20) changed += differ(x, y);
  }
  for (int y : {50, 62}) {
    for (int x : {176, 192}) keyChanged += differ(x, y);
  }
  EXPECT_GT(changed, 5) << "the words differ";
  EXPECT_EQ(keyChanged, 0) << "the Escape key is drawn alike";
}

TEST(Mute, StartsSilentAndTheSlidersBringTheSoundBack) {
  const double settings = kPlayable, slide = kPlayable + 1.2;
  const std::vector<std::string> open = {At(kPlay, "tap PlayButton"), At(settings, "tap SettingsButton")};
  auto sliding = [&](const char* value) {
    std::vector<std::string> script = open;
    script.push_back(At(slide, std::string("slide VoiceSlider ") + value));
    return script;
  };
  ToyphoneRun run;
  ASSERT_EQ(run.Run(sliding("0.8"), slide + 1), 0) << run.Errors();  // stores a voice volume of 0.8

  run.SetOptions({"--mute"});
  ASSERT_EQ(run.Run(open, slide), 0) << run.Errors();
  std::optional<e2e::AudioEvent> greeting = run.FirstStartUnder("Voices/");
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->volume, 0) << "a muted start speaks silently";
  EXPECT_NE(run.Preferences().find("0.8"), std::string::npos) << "the stored volume is kept: " << run.Preferences();

  ASSERT_EQ(run.Run(sliding("0.5"), slide + 16), 0) << run.Errors();
  std::optional<e2e::AudioEvent> prompt = run.FirstStartUnder("Voices/", slide + kFrame);
  ASSERT_TRUE(prompt) << "the idle prompt speaks again";
  EXPECT_NEAR(prompt->volume, 0.5, 1e-3) << "the slider brought the voices back";
  for (const e2e::AudioEvent& e : run.Audio()) {
    if (e.clip.starts_with("knopki/")) {
      EXPECT_EQ(e.volume, 0) << e.clip << " at " << e.time << ": still muted";
    }
  }
}

TEST(Verbose, ShowsTheNotesPlayedWhichAQuietRunKeepsToTheLog) {
  std::vector<std::string> script;
  const double notes = e2e::GoToPanel(3, script);  // the music panel
  script.push_back(At(notes, "tap MusicPanel/Button0"));
  ToyphoneRun run;
  ASSERT_EQ(run.Run(script, notes + 1), 0) << run.Errors();
  ASSERT_TRUE(run.FirstStart("notu sound/01", notes - kFrame)) << "the note played";
  EXPECT_EQ(run.Errors().find("toyphone: 01\n"), std::string::npos) << run.Errors();
  run.SetOptions({"--verbose"});
  ASSERT_EQ(run.Run(script, notes + 1), 0) << run.Errors();
  EXPECT_NE(run.Errors().find("toyphone: 01\n"), std::string::npos) << run.Errors();
}

class PlayKey : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayKey, PressesPlayOnTheMenu) {
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(0.5, std::string("key ") + GetParam()), At(kPlay, std::string("key ") + GetParam())}, 4), 0)
      << run.Errors();
  EXPECT_EQ(run.Starts("knopki/Play").size(), 1u) << "the cover swallows the key, as a tap, while the menu fades in";
  EXPECT_NEAR(run.FirstStart("knopki/Play").value_or(-1), kPlay, 2 * kFrame);
  EXPECT_LT(run.GameStart(), 4);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayKey, ::testing::Values("Return", "Space"),
                         [](const auto& info) { return test::CaseName(info.param); });

}  // namespace
