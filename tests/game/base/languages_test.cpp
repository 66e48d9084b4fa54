// The languages table: which language a system starts the game in, the order
// the settings' badge steps through, and that every row is whole.
#include "game/base/languages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

using game::Local;

struct SystemCase {
  const char* code;
  Local expected;
};
// GoogleTest finds this by argument type and prints the code instead of the struct's raw bytes.
void PrintTo(const SystemCase& c, std::ostream* out) { *out << "system '" << c.code << "'"; }

class SystemLanguage : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemLanguage, StartsTheGameInItsRowsLanguage) {
  EXPECT_EQ(game::SystemLocal(GetParam().code), GetParam().expected);
}

// A region after either '-' or '_' is ignored: "uk-UA" is looked up as "uk" and "be_BY" as "be".
// "rus" begins with "ru" yet gets ENG, so a matching prefix is not enough.
INSTANTIATE_TEST_SUITE_P(Table, SystemLanguage,
                         ::testing::Values(SystemCase{"ru", Local::RUS}, SystemCase{"uk-UA", Local::RUS},
                                           SystemCase{"be_BY", Local::RUS}, SystemCase{"en_GB", Local::ENG},
                                           SystemCase{"de", Local::ENG},   // no row: the table's otherSystems
                                           SystemCase{"rus", Local::ENG},  // only the whole code counts
                                           SystemCase{"", Local::ENG}));   // a system that names none

struct StepCase {
  Local from;
  Local to;
};
void PrintTo(const StepCase& c, std::ostream* out) { *out << engine::EnumName(c.from); }

class BadgeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(BadgeStep, GoesToTheNextRow) { EXPECT_EQ(game::NextLanguage(GetParam().from), GetParam().to); }

INSTANTIATE_TEST_SUITE_P(Table, BadgeStep,
                         ::testing::Values(StepCase{Local::ENG, Local::RUS}, StepCase{Local::RUS, Local::ENG},
                                           StepCase{Local::GER, Local::RUS}));  // no row: to the stand-in

TEST(Languages, ARowlessLanguageIsShownAsTheStandIn) {
  EXPECT_EQ(game::LanguageIndex(Local::ENG), 0u);
  EXPECT_EQ(game::LanguageIndex(Local::RUS), 1u);
  EXPECT_EQ(game::LanguageIndex(Local::GER), 1u);
  EXPECT_EQ(game::LanguageOf(Local::CHI).pictures, "ru");
}

// Takes as many badge steps as there are rows, starting from the first, and checks each row on the
// way.
TEST(Languages, EveryRowIsReachedFromItsSystemsAndByTheBadge) {
  const auto& rows = game::Languages();
  ASSERT_FALSE(rows.empty());
  std::set<Local> stepped;
  Local at = rows.front().local;
  for (size_t i = 0; i < rows.size(); ++i) {
    const game::Language& row = rows[i];
    EXPECT_EQ(game::LanguageIndex(row.local), i);
    EXPECT_FALSE(row.pictures.empty() || row.terminal.empty() || row.badgeField.empty()) << i;
    // A code listed in two rows would fail here for one of them, since it can resolve to only one
    // Local.
    for (const std::string& code : row.system) EXPECT_EQ(game::SystemLocal(code + "-XX"), row.local) << code;
    stepped.insert(at);
    at = game::NextLanguage(at);
  }
  EXPECT_EQ(at, rows.front().local) << "the last row steps back to the first";
  // The set drops repeats, so a cycle that skipped a row would leave it smaller than the table.
  EXPECT_EQ(stepped.size(), rows.size());
}

}  // namespace
