/*
 * Checks the count of seconds played in a day, which lives in the preferences and outlasts a
 * restart. A restart is played by flushing the preferences, reading their folder again and making
 * a new PlayTime, while the older ones stay in memory with counts of their own. The day comes from
 * a string in the fixture, so a test changes the date by assigning to it.
 */
#include "game/corner/play_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "support/case_name.h"
#include "support/headless_game.h"

namespace test {
namespace {

using game::PlayTime;

// Play times made one after another on the fixture's preferences, as the
// game's starts on one machine are, each told the day by the test.
class PlayTimeTest : public HeadlessGame {
 protected:
  /// A game's start: the stored preferences read again from their file.
  PlayTime Start() {
    // Flushing comes first: reading the folder again would otherwise miss what is not yet in the
    // file.
    engine::Prefs::Instance().Flush();
    engine::Prefs::SetFolder(folder);
    PlayTime time;
    // The clock reads the fixture's day at each call, so a new date reaches a PlayTime already
    // running.
    time.SetDayClock([this] { return day; });
    return time;
  }
  /// Plays on in a folder whose file says `json`.
  void WritePrefs(const std::string& json) {
    // Call it before Start, which is what turns the preferences to this folder.
    std::ofstream(written.Path() / "prefs.json") << json;
    folder = written.Path();
  }
  TempFolder written{"written"};
  std::filesystem::path folder = prefs.Path();
  std::string day = "2027-01-04";
};

TEST_F(PlayTimeTest, TheDaysTimeSurvivesARestartAndANewDayStartsFromZero) {
  {
    PlayTime morning = Start();
    EXPECT_EQ(morning.Today(), 0);
    morning.Add(400.25);
    morning.Store();
  }
  PlayTime noon = Start();
  EXPECT_DOUBLE_EQ(noon.Today(), 400.25);
  noon.Add(PlayTime::kStoreEvery);  // stored by itself every few seconds of play
  PlayTime evening = Start();
  EXPECT_NEAR(evening.Today(), 400.25 + PlayTime::kStoreEvery, 1e-3);

  // The running count must notice the date by itself, with no restart between.
  day = "2027-01-05";
  EXPECT_EQ(evening.Today(), 0) << "the day changed while the game ran";
  evening.Add(30);
  day = "2027-01-04";
  EXPECT_EQ(Start().Today(), 0) << "a day back on the clock is another day too";
}

TEST_F(PlayTimeTest, ARestartGoesOnFromTheLastStoreAndRestartingTheTimeIsStored) {
  PlayTime first = Start();
  first.Add(PlayTime::kStoreEvery + 1);
  // One second since the last store is too little for another, so it stays in memory and the next
  // start doesn't see it.
  first.Add(1);
  EXPECT_DOUBLE_EQ(Start().Today(), PlayTime::kStoreEvery + 1) << "what was stored last";
  // Stored at once, without waiting for kStoreEvery: the start below already reads 0.
  first.Restart();
  EXPECT_EQ(first.Today(), 0);
  EXPECT_EQ(Start().Today(), 0);
}

TEST_F(PlayTimeTest, WithoutADayClockEveryRunIsTheSameDay) {
  // Made directly, since Start would give it a day clock.
  PlayTime first;
  first.Add(90);
  first.Store();
  engine::Prefs::Instance().Flush();
  engine::Prefs::SetFolder(prefs.Path());
  EXPECT_DOUBLE_EQ(PlayTime().Today(), 90);
}

class DamagedPlayTime : public PlayTimeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPlayTime, ReadsAsZeroWithOneLineAndKeepsTheOtherSettings) {
  WritePrefs(std::string(R"({"PlayerLocalization": "RUS", "VoiceKey_uyhguygV&^": 0.5, )") + GetParam() + "}");
  engine::Log::Clear();
  PlayTime time = Start();
  EXPECT_EQ(time.Today(), 0);
  // The bad value is dropped, not added to: after -30 the count is 10, not -20.
  time.Add(10);
  EXPECT_EQ(time.Today(), 10) << "the game goes on counting";
  int warnings = 0;
  for (const auto& entry : engine::Log::Entries()) warnings += entry.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(engine::Prefs::Instance().GetString("PlayerLocalization"), "RUS");
  EXPECT_EQ(engine::Prefs::Instance().GetFloat("VoiceKey_uyhguygV&^"), 0.5f);
}

// The day matches the fixture's, or the seconds would read as zero for being another day's. 86401
// is one second more than a day holds (24 * 3600 = 86400).
INSTANTIATE_TEST_SUITE_P(Table, DamagedPlayTime,
                         ::testing::Values(R"("PlayDay": "2027-01-04", "PlayedSeconds": -30)",
                                           R"("PlayDay": "2027-01-04", "PlayedSeconds": 1e30)",
                                           R"("PlayDay": "2027-01-04", "PlayedSeconds": 86401)",
                                           R"("PlayDay": "2027-01-04", "PlayedSeconds": "an hour")"),
                         [](const auto& info) {
                           // Names the case by what follows the last colon, the damaged seconds,
                           // as the day is the same in each.
                           return test::CaseName(std::string(info.param).substr(std::string(info.param).rfind(':') + 1),
                                                 info.index);
                         });

TEST_F(PlayTimeTest, ADamagedDayIsANewDay) {
  // The day is a number where a string belongs; its digits match the fixture's date, yet the 300
  // seconds don't count.
  WritePrefs(R"({"PlayDay": 20270104, "PlayedSeconds": 300})");
  EXPECT_EQ(Start().Today(), 0);
}

}  // namespace
}  // namespace test
