/*
 * Checks the corner's play limit and rest minutes: what is stored, what a run's options override,
 * what is refused and how damaged values read. The settings are reached through static calls, so
 * the tests share no object of their own, only the fixture's engine and preferences. The effect of
 * the rest minutes is also read back from the engine's rest system. Refusals and bad values show
 * as warnings in the log, which is cleared just before the calls being counted.
 */
#include "game/corner/corner_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/app/rest.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "support/case_name.h"
#include "support/headless_game.h"

namespace test {
namespace {

using game::CornerSettings;

// Counts entries of exactly the warning level since the last Clear; an error isn't among them.
int Warnings() {
  int warnings = 0;
  for (const auto& entry : engine::Log::Entries()) warnings += entry.level == engine::LogLevel::Warning;
  return warnings;
}

class CornerSettingsTest : public HeadlessGame {
 protected:
  // What the engine will act on, in seconds where the setting is in minutes: 5 minutes read here
  // as 300.
  engine::Rest& Rest() { return *engine.FindSystem<engine::Rest>(); }
};

TEST_F(CornerSettingsTest, BothAreOffUntilSetAndAreStored) {
  EXPECT_EQ(CornerSettings::LimitMinutes(), 0);
  EXPECT_EQ(CornerSettings::RestMinutes(), 0);
  EXPECT_EQ(Rest().After(), 0);
  CornerSettings::SetLimitMinutes(45);
  CornerSettings::SetRestMinutes(5);
  EXPECT_EQ(CornerSettings::LimitMinutes(), 45);
  EXPECT_EQ(Rest().After(), 300) << "the engine rests after the new minutes at once";
  EXPECT_EQ(engine::Prefs::Instance().GetFloat(CornerSettings::LimitKey), 45);
  EXPECT_EQ(engine::Prefs::Instance().GetFloat(CornerSettings::RestKey), 5);
}

TEST_F(CornerSettingsTest, TheCommandLineSetsARunOverWhatIsStoredAndStoresNothing) {
  CornerSettings::SetLimitMinutes(30);
  CornerSettings::SetRestMinutes(10);
  // Puts 30 and 10 in the file before it is read, or a later flush could write them and look like
  // a change made by the options.
  engine::Prefs::Instance().Flush();
  const std::string stored = ReadFile(prefs.Path() / "prefs.json");
  engine::AppOptions options;
  options.playLimit = 2;  // not one the corner offers: a parent's launcher or a test may
  // Zero is a choice here, not an option left out: it must win over the stored 10.
  options.restAfter = 0;
  options.headless = true;
  CornerSettings::TakeOptions(options);
  EXPECT_EQ(CornerSettings::LimitMinutes(), 2);
  EXPECT_EQ(CornerSettings::RestMinutes(), 0);
  EXPECT_EQ(Rest().After(), 0);
  engine::Prefs::Instance().Flush();
  EXPECT_EQ(ReadFile(prefs.Path() / "prefs.json"), stored);

  CornerSettings::SetRestMinutes(20);
  EXPECT_EQ(CornerSettings::RestMinutes(), 20) << "the corner's choice replaces the run's";
  EXPECT_EQ(CornerSettings::LimitMinutes(), 2) << "the other stays the run's";
}

TEST_F(CornerSettingsTest, AChoiceTheCornerDoesntOfferIsRefused) {
  CornerSettings::SetLimitMinutes(15);
  // The accepted 15 is behind us, so the two warnings below belong to 17 and -2 alone.
  engine::Log::Clear();
  CornerSettings::SetLimitMinutes(17);
  CornerSettings::SetRestMinutes(-2);
  // A refused choice leaves the one before it: 15 here, and for the rest, never set, off.
  EXPECT_EQ(CornerSettings::LimitMinutes(), 15);
  EXPECT_EQ(CornerSettings::RestMinutes(), 0);
  EXPECT_EQ(Warnings(), 2);
}

struct Damaged {
  const char* stored;  // what prefs.json holds under both keys
};

// Names each case by what is stored: printed as bytes, the pointer would
// name the case anew in every run of a position-independent build.
void PrintTo(const Damaged& damaged, std::ostream* out) { *out << damaged.stored; }

class DamagedCornerSettings : public CornerSettingsTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedCornerSettings, ReadAsOffWithOneLineEachAndTheGameGoesOn) {
  TempFolder written("written");
  const std::string value = GetParam().stored;
  // The value goes in without quotes added, so a case that is to be a JSON string brings its own.
  std::ofstream(written.Path() / "prefs.json") << R"({"PlayerLocalization": "RUS", "PlayLimitMinutes": )" << value
                                               << R"(, "RestAfterMinutes": )" << value << "}";
  engine::Prefs::SetFolder(written.Path());
  engine::Log::Clear();
  // Six reads in all, three of each setting, against the two warnings expected below.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(CornerSettings::LimitMinutes(), 0);
    EXPECT_EQ(CornerSettings::RestMinutes(), 0);
  }
  EXPECT_EQ(Warnings(), 2) << "one line for each, however often they are read";
  EXPECT_EQ(engine::Prefs::Instance().GetString("PlayerLocalization"), "RUS");
  CornerSettings::SetLimitMinutes(10);
  EXPECT_EQ(CornerSettings::LimitMinutes(), 10) << "the corner sets it again";
}

// All are valid JSON, so the file itself parses and only the value is wrong. 10 is a choice the
// corner takes, so -10 and 10.5 show that neither the sign nor the fraction is dropped to reach
// it.
INSTANTIATE_TEST_SUITE_P(Table, DamagedCornerSettings,
                         ::testing::Values(Damaged{"7"}, Damaged{"-10"}, Damaged{"10.5"}, Damaged{"1e30"},
                                           Damaged{R"("ten")"}),
                         [](const auto& info) { return test::CaseName(info.param.stored, info.index); });

}  // namespace
}  // namespace test
