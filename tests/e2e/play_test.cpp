// A child's road through the game, heard through the audio log of the real
// program: the menu and its balloons, a press on every panel, the idle
// prompt, back to the menu, and the red key that ends the game.
#include <gtest/gtest.h>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::ClipLength;
using e2e::kFrame;
using e2e::kPlay;
using e2e::kPlayable;
using e2e::ToyphoneRun;

constexpr double kPrompt = 13;  // quiet seconds before the phone speaks up

TEST(Play, TheMenuOpensTheGameOnceThePlayChimeHasRung) {
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, 4), 0) << run.Errors();

  EXPECT_EQ(run.FirstStart("music/Menu"), 0.0);
  // The chime must be found before its length is used to work out when the game is due.
  ASSERT_NEAR(run.FirstStart("knopki/Play").value_or(-1), kPlay, kFrame);
  const double chime = ClipLength("knopki/Play");
  EXPECT_NEAR(run.GameStart(), kPlay + chime, 3 * kFrame) << "the starting panel's music begins the game";
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_TRUE(run.Errors().find("rror") == std::string::npos) << run.Errors();
}

TEST(Play, ABalloonInTheMenuPopsWhenTapped) {
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap RedBalloon/Balloon"), At(kPlay + 1, "tap YellowBalloon/Balloon")}, kPlay + 2), 0)
      << run.Errors();
  // Two different balloons are tapped a second apart, so two pops show that each one answered.
  EXPECT_EQ(run.Starts("music/PopBalloon").size(), 2u);
}

// One row of the table: a press and the sounds it must cause. Where followUp is nullptr,
// afterVoice is not read.
struct Press {
  int panel;             // carousel index
  const char* button;    // "ColorPanel/Button4"
  const char* atPress;   // the clip that answers at once
  const char* followUp;  // the clip due when the voice ends, or nullptr
  double afterVoice;     // seconds between the voice's end and the follow-up
};
void PrintTo(const Press& p, std::ostream* out) { *out << p.button; }

class EveryPanel : public ::testing::TestWithParam<Press> {};

TEST_P(EveryPanel, AnswersAPressAtOnceAndFollowsUpWhenTheVoiceEnds) {
  const Press& press = GetParam();
  std::vector<std::string> script;
  // GoToPanel fills the script with the steps that lead to the panel and returns the time for the
  // next action, so the press has to be appended after them.
  const double at = e2e::GoToPanel(press.panel, script);
  script.push_back(At(at, std::string("tap ") + press.button));
  ToyphoneRun run;
  // The four seconds after the press leave room for the voice and its follow-up to start.
  ASSERT_EQ(run.Run(script, at + 4), 0) << run.Errors();

  std::optional<double> answer = run.FirstStart(press.atPress, at - kFrame);
  ASSERT_TRUE(answer) << press.atPress;
  EXPECT_NEAR(*answer, at, kFrame) << press.atPress << " at the press";
  if (!press.followUp) return;
  // The follow-up is timed from the clip's real length. If the drum's name lasted 1 s and was
  // pressed at 10 s, the drum would be due at 10 + 1 + 0.4 = 11.4 s.
  const double voiceEnd = at + ClipLength(press.atPress);
  std::optional<double> followUp = run.FirstStart(press.followUp, at);
  ASSERT_TRUE(followUp) << press.followUp;
  EXPECT_NEAR(*followUp, voiceEnd + press.afterVoice, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPanel,
                         ::testing::Values(
                             // The drum is named, the lights fade in over 0.4 s, then the drum plays.
                             Press{0, "InstrumentPanel/Button0", "Voices/ENG/20", "instrument sound/Baraban", 0.4},
                             Press{1, "ColorPanel/Button4", "Voices/ENG/05", nullptr, 0},
                             Press{2, "NumberPanel/Button2", "Voices/ENG/12", nullptr, 0},
                             Press{2, "NumberPanel/Button7", "cheer/Pompon", nullptr, 0},
                             Press{3, "MusicPanel/Button11", "notu sound/12", nullptr, 0},
                             // The cow is named, then it moos.
                             Press{4, "AnimalPanel/Button0", "Voices/ENG/31", "AnimalSound/Korova", 0},
                             Press{4, "AnimalPanel/Button8", "Voices/ENG/39", "AnimalSound/Kit", 0}),
                         [](const auto& info) { return test::CaseName(info.param.button); });

// The phone has two prompt lines, and either may be spoken, so the tests accept both.
bool IsPrompt(const e2e::AudioEvent& e) { return e.clip == "Voices/ENG/29" || e.clip == "Voices/ENG/30"; }

std::vector<double> Prompts(const ToyphoneRun& run) {
  std::vector<double> times;
  for (const e2e::AudioEvent& e : run.Audio()) {
    // Only start events are counted, so other log entries for the same clip do not add a prompt.
    if (e.event == "start" && IsPrompt(e)) times.push_back(e.time);
  }
  return times;
}

TEST(Play, ThePhoneSpeaksUpEveryThirteenQuietSeconds) {
  ToyphoneRun run;
  // Prompts fall at the game's start, 13 s later and 26 s later. The fourth would come after 39 s,
  // beyond the 32 s run, so exactly three are expected.
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, 32), 0) << run.Errors();

  const double start = run.GameStart();
  std::vector<double> prompts = Prompts(run);
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_NEAR(prompts[0], start, 2 * kFrame) << "as soon as the game has started";
  // The interval is measured from the start of one prompt to the start of the next.
  EXPECT_NEAR(prompts[1], prompts[0] + kPrompt, 2 * kFrame);
  EXPECT_NEAR(prompts[2], prompts[1] + kPrompt, 2 * kFrame);
}

TEST(Play, APressPutsThePromptOffUntilItsSoundHasEnded) {
  // The press falls after the first prompt but before the second is due, so it interrupts a quiet
  // spell that is already being counted.
  const double press = 9;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(press, "tap InstrumentPanel/Button0")}, 40), 0) << run.Errors();

  std::optional<double> drum = run.FirstStart("instrument sound/Baraban", press);
  ASSERT_TRUE(drum);
  // The quiet spell counts from the end of the drum, which follows the spoken name, and not from
  // the press.
  const double quietFrom = *drum + ClipLength("instrument sound/Baraban");
  std::vector<double> prompts = Prompts(run);
  ASSERT_GE(prompts.size(), 2u);
  // With the first prompt before the press, prompts[1] is the first one after it. Without the
  // delay it would come 13 s after prompts[0].
  EXPECT_LT(prompts[0], press);
  EXPECT_NEAR(prompts[1], quietFrom + kPrompt, 2 * kFrame);
}

TEST(Play, TheBackButtonReturnsToTheMenuWhichOpensTheGameAgain) {
  const double back = kPlayable;
  // Three seconds let the cover close and the menu return before its play button is tapped again.
  const double playAgain = back + 3;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(back, "tap BackButton"), At(playAgain, "tap PlayButton")},
                    playAgain + 2),
            0)
      << run.Errors();

  // The cover closes over 0.5 s, the click sounds and the menu is back.
  std::optional<double> click = run.FirstStart("knopki/Knopki_menu", back);
  ASSERT_TRUE(click);
  EXPECT_NEAR(*click, back + 0.5, 2 * kFrame);
  // Searching from the back press skips the menu music that began the run.
  std::optional<double> menu = run.FirstStart("music/Menu", back);
  ASSERT_TRUE(menu);
  EXPECT_LT(*menu, back + 1);
  // The same music also opened the first game, so the search starts at the second tap on play.
  std::optional<double> again = run.FirstStart("music/Level_instrument", playAgain);
  ASSERT_TRUE(again) << "the game opens a second time";
  EXPECT_NEAR(*again, playAgain + ClipLength("knopki/Play"), 3 * kFrame);
}

TEST(Play, TheRedKeyEndsTheGame) {
  const double hangUp = kPlayable;
  // The run is allowed 30 s, far longer than needed, so that only the key can end it early. An
  // exit code of 0 shows it ended normally.
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(hangUp, "tap BottomButton3")}, 30, "en",
                    {{hangUp - 1, "before"}, {hangUp + 1, "after"}}),
            0)
      << run.Errors();

  EXPECT_NEAR(run.FirstStart("knopki/Knopki_menu", hangUp - kFrame).value_or(-1), hangUp, kFrame);
  EXPECT_TRUE(run.HasScreenshot("before"));
  // This picture was due a second after the press, so its absence proves that the program had
  // stopped by then.
  EXPECT_FALSE(run.HasScreenshot("after")) << "the run ended at the press";
}

TEST(Play, TheOtherKeysOfTheBottomBarOnlyClick) {
  std::vector<std::string> script = {At(kPlay, "tap PlayButton")};
  // Buttons 0 to 2 are tapped 1.2 s apart to clear the touch throttle; button 3 is the red key and
  // is left out.
  for (int i = 0; i < 3; ++i) script.push_back(At(kPlayable + 1.2 * i, "tap BottomButton" + std::to_string(i)));
  ToyphoneRun run;
  ASSERT_EQ(run.Run(script, kPlayable + 4, "en", {{kPlayable + 3.9, "still"}}), 0) << run.Errors();

  EXPECT_EQ(run.Starts("knopki/Knopki_menu").size(), 3u);
  // A picture taken 1.5 s after the last tap shows that none of the three keys ended the run.
  EXPECT_TRUE(run.HasScreenshot("still"));
}

}  // namespace
