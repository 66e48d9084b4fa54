// The language the phone speaks: chosen from the system's on a first start,
// switched in the settings panel, and kept for the next start; the voice
// volume set there is kept too.
#include <gtest/gtest.h>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::kFrame;
using e2e::kPlay;
using e2e::kPlayable;
using e2e::ToyphoneRun;

/// The language folder of the first voice the game screen speaks (its idle prompt).
std::string FirstVoiceFolder(const ToyphoneRun& run) {
  // The cut at the last slash turns "Voices/ENG/29" into "Voices/ENG". A run without any voice
  // gives an empty string, so a caller's comparison fails instead of reading an empty optional.
  std::optional<e2e::AudioEvent> voice = run.FirstStartUnder("Voices/");
  return voice ? voice->clip.substr(0, voice->clip.rfind('/')) : "";
}

struct FirstStart {
  const char* systemLanguage;
  const char* folder;
};
// GoogleTest finds this by argument lookup and prints the language code in failure messages.
void PrintTo(const FirstStart& f, std::ostream* out) { *out << f.systemLanguage; }

class SystemLanguage : public ::testing::TestWithParam<FirstStart> {};

TEST_P(SystemLanguage, ChoosesTheVoicesOnAFirstStart) {
  ToyphoneRun run;
  // No press on a panel is needed: the idle prompt sounds as soon as the game starts, well inside
  // this run.
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, kPlayable, GetParam().systemLanguage), 0) << run.Errors();
  EXPECT_EQ(FirstVoiceFolder(run), GetParam().folder);
}

// German stands for a language without voices of its own and falls to English; Ukrainian and
// Belarusian get the Russian voices.
INSTANTIATE_TEST_SUITE_P(Table, SystemLanguage,
                         ::testing::Values(FirstStart{"en", "Voices/ENG"}, FirstStart{"de", "Voices/ENG"},
                                           FirstStart{"ru", "Voices/RUS"}, FirstStart{"uk", "Voices/RUS"},
                                           FirstStart{"be", "Voices/RUS"}),
                         [](const auto& info) { return test::CaseName(info.param.systemLanguage); });

TEST(Language, TheSwitchSpeaksRussianAtOnceAndAtTheNextStart) {
  // Each step is 1.2 s after the last, because a tap within a second of another would be
  // throttled.
  const double open = kPlayable, toggle = open + 1.2, close = toggle + 1.2, press = close + 1.2;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(open, "tap SettingsButton"), At(toggle, "tap LangSwitch"),
                     At(close, "tap SettingsCloseButton"), At(press, "tap InstrumentPanel/Button0")},
                    press + 1),
            0)
      << run.Errors();
  // The first voice in the log is the prompt spoken before the switch, so it stays English
  // although later lines are Russian.
  EXPECT_EQ(FirstVoiceFolder(run), "Voices/ENG");
  // The search begins a frame early to allow for a start logged just before the press. A missing
  // clip becomes -1, which fails the check without reading an empty optional.
  EXPECT_NEAR(run.FirstStart("Voices/RUS/20", press - kFrame).value_or(-1), press, kFrame) << "the drum, in Russian";
  EXPECT_NE(run.Preferences().find("\"RUS\""), std::string::npos) << run.Preferences();

  // The system still says English; the stored choice wins.
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, kPlayable, "en"), 0) << run.Errors();
  // The first run's log began with an English voice, so a Russian one here can only come from the
  // restarted game.
  EXPECT_EQ(FirstVoiceFolder(run), "Voices/RUS");
}

TEST(Language, TheSwitchBackSpeaksEnglish) {
  const double open = kPlayable, toggle = open + 1.2, again = toggle + 1.2, close = again + 1.2, press = close + 1.2;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(open, "tap SettingsButton"), At(toggle, "tap LangSwitch"),
                     At(again, "tap LangSwitch"), At(close, "tap SettingsCloseButton"),
                     At(press, "tap InstrumentPanel/Button0")},
                    press + 1),
            0)
      << run.Errors();
  // Both languages are searched from the press on, so the test fails if the second tap leaves
  // Russian in force.
  EXPECT_EQ(run.FirstStart("Voices/RUS/20", press - kFrame), std::nullopt);
  EXPECT_NEAR(run.FirstStart("Voices/ENG/20", press - kFrame).value_or(-1), press, kFrame);
}

TEST(Language, TheVoiceVolumeIsKeptForTheNextStart) {
  const double open = kPlayable, slide = open + 1.2;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(open, "tap SettingsButton"), At(slide, "slide VoiceSlider 0.25")},
                    slide + 1),
            0)
      << run.Errors();

  // This run never touches the slider, so the quarter volume heard below must come from the stored
  // preference.
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton")}, kPlayable), 0) << run.Errors();
  std::optional<e2e::AudioEvent> prompt = run.FirstStartUnder("Voices/");
  ASSERT_TRUE(prompt);
  EXPECT_NEAR(prompt->volume, 0.25, 0.01);
}

TEST(Language, ASoundVolumeOfNothingKeepsTheMenuMusicSilentAndSaysSo) {
  const double open = kPlayable, slide = open + 1.2;
  ToyphoneRun run;
  ASSERT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(open, "tap SettingsButton"), At(slide, "slide SoundSlider 0")},
                    slide + 1),
            0)
      << run.Errors();

  // One second in the menu with no script is enough, since its music is the first thing played.
  ASSERT_EQ(run.Run({}, 1), 0) << run.Errors();
  ASSERT_FALSE(run.Audio().empty());
  EXPECT_EQ(run.Audio()[0].clip, "music/Menu");
  // Zero is compared exactly: a faint volume would not count as silence.
  EXPECT_EQ(run.Audio()[0].volume, 0.0f) << "the volume it is heard at";
}

TEST(Language, TheSlidersOfAClosedSettingsPanelCantBeReached) {
  ToyphoneRun run;
  // The settings panel is never opened here, so the program must give up with exit code 3 and name
  // the slider it could not reach.
  EXPECT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(kPlayable, "slide VoiceSlider 0.5")}, kPlayable + 1), 3);
  EXPECT_NE(run.Errors().find("VoiceSlider"), std::string::npos) << run.Errors();
  // The refused slide must not have stored a volume either.
  EXPECT_EQ(run.Preferences().find("VoiceKey"), std::string::npos) << run.Preferences();
  EXPECT_EQ(run.Run({At(kPlay, "tap PlayButton"), At(kPlayable, "tap VoiceSlider")}, kPlayable + 1), 3);
}

}  // namespace
