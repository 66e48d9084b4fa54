// The parent's corner at work in the real program: the day's play-time
// limit counts the game screen's play only, survives a restart, and ends
// in the wind-down (the reaction finishes, the music fades, a lullaby, the
// character falls asleep, the phone dims; then only a soft "shh"); and the
// rest when nobody plays, which a touch ends at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::kFrame;
using e2e::kPlay;
using e2e::ToyphoneRun;

constexpr double kMinute = 60;
// From the limit (or the end of the reaction then) to the lullaby: a
// second of quiet that tells the reaction is over, then the music's fade
// (WindDown::kQuietAfterReaction, kWindDownSeconds).
constexpr double kWindDown = 1 + 3;
constexpr double kCoverLifts = 1;  // after the game screen starts; play counts from then
constexpr const char* kLullaby = "music/Lullaby";
constexpr const char* kShh = "knopki/Shh";
constexpr const char* kLevelMusic = "music/Level_instrument";

std::vector<std::string> WithPlay(std::vector<std::string> script) {
  script.insert(script.begin(), At(kPlay, "tap PlayButton"));
  return script;
}

/// When `clip` stopped (on any source) at or after `after`; -1 if it didn't.
double FirstStop(const ToyphoneRun& run, const std::string& clip, double after = 0) {
  for (const e2e::AudioEvent& e : run.Audio()) {
    if (e.event == "stop" && e.clip == clip && e.time >= after) return e.time;
  }
  return -1;
}

TEST(WindDown, TheReactionFinishesThenTheMusicFadesALullabyPlaysAndPressesOnlyHush) {
  ToyphoneRun run;
  run.SetOptions({"--play-limit", "1"});
  // The drum's reaction (its name, then its tune) is under way when the minute ends.
  const double press = 62.5;
  std::vector<std::string> script = WithPlay({At(press, "tap Button0")});
  for (double at : {66.0, 70.0, 75.0, 78.0, 90.0, 90.4}) script.push_back(At(at, "tap Button4"));
  script.push_back(At(82, "tap ArrowRight"));
  script.push_back(At(84.5, "key A"));
  script.push_back(At(87, "tap BottomButton1"));
  ASSERT_EQ(run.Run(script, 95, "en", {{60, "playing"}, {92, "asleep"}}), 0) << run.Errors();

  const std::optional<double> tune = run.FirstStart("instrument sound/Baraban", press);
  ASSERT_TRUE(tune) << "the press before the end is answered";
  const double tuneEnd = *tune + e2e::ClipLength("instrument sound/Baraban");
  const double musicStop = FirstStop(run, kLevelMusic);
  EXPECT_GE(musicStop, tuneEnd + kWindDown - 0.05) << "the tune ends before the music fades";
  EXPECT_LE(musicStop, tuneEnd + kWindDown + 0.2);
  const std::optional<double> lullaby = run.FirstStart(kLullaby);
  ASSERT_TRUE(lullaby);
  EXPECT_NEAR(*lullaby, musicStop, kFrame * 1.5) << "the lullaby follows the fade";

  int hushes = 0;
  for (const e2e::AudioEvent& e : run.Audio()) {
    if (e.time <= *tune) continue;
    if (e.clip == kShh) {
      ++hushes;
      continue;
    }
    const bool allowed = e.clip == kLullaby || (e.event == "stop" && e.clip == kLevelMusic);
    EXPECT_TRUE(allowed) << "only the soft sound after the limit: " << e.time << " " << e.event << " " << e.clip;
  }
  EXPECT_EQ(hushes, 8) << "each press hushes, the arrow's and the key's too, at most one a second";

  const std::string log = run.Errors();
  size_t at = 0;
  for (const char* stage : {"the reaction finishes", "the level's music fades", "a lullaby; the character yawns",
                            "asleep: the phone dims"}) {
    const size_t found = log.find(stage, at);
    ASSERT_NE(found, std::string::npos) << "in order: " << stage << "\n" << log;
    at = found;
  }
  // The phone dims: its white display and the stage are darker asleep.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{360, 840}, {60, 700}, {360, 300}}) {
    const std::optional<e2e::Rgb> before = run.Pixel("playing", x, y);
    const std::optional<e2e::Rgb> after = run.Pixel("asleep", x, y);
    ASSERT_TRUE(before && after);
    EXPECT_LT(after->r + after->g + after->b, (before->r + before->g + before->b) * 3 / 4) << x << "," << y;
  }
}

// A script and the seconds of it that are not play on the game screen.
struct Counting {
  const char* what;
  std::vector<std::string> script;
  double notPlayed;
};
void PrintTo(const Counting& c, std::ostream* out) { *out << c.what; }

class PlayTimeCounts : public ::testing::TestWithParam<Counting> {};

TEST_P(PlayTimeCounts, OnlyTheGameScreensPlay) {
  ToyphoneRun run;
  run.SetOptions({"--play-limit", "1"});
  ASSERT_EQ(run.Run(GetParam().script, 130), 0) << run.Errors();
  const std::optional<double> lullaby = run.FirstStart(kLullaby);
  ASSERT_TRUE(lullaby);
  EXPECT_NEAR(*lullaby, run.GameStart() + kCoverLifts + kMinute + GetParam().notPlayed + kWindDown, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayTimeCounts,
    ::testing::Values(Counting{"played", WithPlay({}), 0}, Counting{"the menu first", {At(30, "tap PlayButton")}, 0},
                      Counting{"the settings open for 20 s",
                               WithPlay({At(10, "tap SettingsButton"), At(30, "tap SettingsCloseButton")}), 20 + 0.3}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(PlayTime, TheDaysTimeSurvivesARestartAndTheCommandLineStoresNoLimit) {
  ToyphoneRun run;
  run.SetOptions({"--play-limit", "1"});
  ASSERT_EQ(run.Run(WithPlay({}), 40), 0);
  const double played = 40 - (run.GameStart() + kCoverLifts);
  EXPECT_EQ(run.Preferences().find("PlayLimitMinutes"), std::string::npos);
  ASSERT_EQ(run.Run(WithPlay({}), 60), 0);
  const std::optional<double> lullaby = run.FirstStart(kLullaby);
  ASSERT_TRUE(lullaby) << "the second start goes on with the day's time";
  EXPECT_NEAR(*lullaby, run.GameStart() + kCoverLifts + (kMinute - played) + kWindDown, 0.5);

  run.SetOptions({"--play-limit", "0"});
  ASSERT_EQ(run.Run(WithPlay({At(30, "tap Button4")}), 60), 0);
  EXPECT_FALSE(run.FirstStart(kLullaby)) << "no limit for this run";
  EXPECT_TRUE(run.FirstStartUnder("Voices/", 30));
}

TEST(Rest, NobodyPlayingStopsThePromptAndTheMusicAndATouchWakesTheSameScreenInItsFrame) {
  ToyphoneRun run;
  run.SetOptions({"--rest-after", "2"});
  const double wake = 200;
  ASSERT_EQ(run.Run(WithPlay({At(wake, "tap Button4")}), wake + 5), 0) << run.Errors();
  const double rests = kPlay + 2 * kMinute;  // two minutes after the last touch, the play button's
  EXPECT_TRUE(run.FirstStartUnder("Voices/", rests - 14)) << "the idle prompt spoke before the rest";
  const std::optional<e2e::AudioEvent> after = run.FirstStartUnder("", rests);
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->time, wake, 1e-6) << "nothing starts while it rests: " << after->clip;
  const double stop = FirstStop(run, kLevelMusic, rests);
  EXPECT_NEAR(stop, rests + 1.5, 0.05) << "the music fades out and stops";

  std::vector<std::string> atWake;
  for (const e2e::AudioEvent& e : run.Audio()) {
    if (e.time == after->time && e.event == "start") atWake.push_back(e.clip);
  }
  EXPECT_EQ(atWake, (std::vector<std::string>{kLevelMusic, "Voices/ENG/24"}))
      << "in the waking frame: the level's music back, and the press answered on the panel it left (the violin)";
}

}  // namespace

namespace {

/// The script lines that open the corner from the game screen at `at`:
/// the gear (none when the settings panel is out already), the corner
/// button held through the gate's first step, its dots. Returns when the
/// corner is open.
double OpenCorner(double at, std::vector<std::string>& script, const char* gear = "SettingsButton") {
  if (gear) script.push_back(At(at, std::string("tap ") + gear));
  script.push_back(At(at + 1.5, "hold CornerButton 3.2"));
  script.push_back(At(at + 5, "dots"));
  return at + 6;
}

/// The stored day's play time, -1 when there is none.
double PlayedSeconds(const ToyphoneRun& run) {
  const std::string stored = run.Preferences();
  const std::string key = "\"PlayedSeconds\": ";
  const size_t at = stored.find(key);
  return at == std::string::npos ? -1 : std::stod(stored.substr(at + key.size()));
}

TEST(Corner, ATapOnItsButtonOpensNothingAndTheGateOpensItWithItsStepsStoredAtOnce) {
  ToyphoneRun run;
  std::vector<std::string> script = WithPlay({At(5, "tap SettingsButton"), At(6.5, "tap CornerButton")});
  double at = OpenCorner(7, script, nullptr);
  for (const char* step : {"LimitRow/More", "LimitRow/More", "LimitRow/More", "LimitRow/Less", "RestRow/More"}) {
    script.push_back(At(at, std::string("tap ") + step));
    at += 0.5;
  }
  ASSERT_EQ(run.Run(script, at + 1), 0) << run.Errors();
  const std::string stored = run.Preferences();
  EXPECT_NE(stored.find("\"PlayLimitMinutes\": 15.0"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"RestAfterMinutes\": 2.0"), std::string::npos) << stored;
  const std::string log = run.Errors();
  EXPECT_NE(log.find("this is for grown-ups"), std::string::npos) << "the tap alone was refused";
  EXPECT_EQ(log.find("grown-up's gate: passed"), log.rfind("grown-up's gate: passed")) << "one gate passed";

  run.SetOptions({"--play-limit", "45"});
  script = WithPlay({});
  at = OpenCorner(5, script);
  script.push_back(At(at, "tap LimitRow/Less"));
  ASSERT_EQ(run.Run(script, at + 1), 0) << run.Errors();
  EXPECT_NE(run.Preferences().find("\"PlayLimitMinutes\": 30.0"), std::string::npos)
      << "the corner steps from the run's limit and stores its choice: " << run.Preferences();
}

TEST(Corner, TheGateWakesASleepingPhoneAndStartsTheDaysTimeAgain) {
  ToyphoneRun run;
  run.SetOptions({"--play-limit", "1"});
  std::vector<std::string> script = WithPlay({});
  const double open = OpenCorner(75, script, "SleepSettingsButton");
  script.push_back(At(open, "tap CornerCloseButton"));
  script.push_back(At(open + 1, "tap SettingsCloseButton"));
  const double press = open + 2.5;
  script.push_back(At(press, "tap Button4"));
  ASSERT_EQ(run.Run(script, press + 2), 0) << run.Errors();
  const std::optional<double> lullaby = run.FirstStart(kLullaby);
  ASSERT_TRUE(lullaby && *lullaby < 75) << "asleep before the grown-up comes";
  const std::optional<double> back = run.FirstStart(kLevelMusic, 75);
  ASSERT_TRUE(back) << "the level's music comes back";
  EXPECT_NEAR(*back, open - 1, 0.5) << "at the gate";
  EXPECT_GE(FirstStop(run, kLullaby, 75), 0) << "the lullaby ends at the wake";
  EXPECT_TRUE(run.FirstStart("Voices/ENG/24", press)) << "a press plays again";
  EXPECT_LT(PlayedSeconds(run), 5) << "the day's time started again at the wake";
}

}  // namespace
