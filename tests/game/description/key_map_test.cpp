/*
 * Looks keys up in the table from game::PhoneKeys() and compares the name of the object each one
 * presses. The parameterised suite tries single keys in mixed case, while the two plain tests go
 * over the alphabet and over the whole table. The lookups go through Target, but the last test
 * reads the table's rows directly because it needs the underPanel flag, which Target drops.
 */
#include "game/description/key_map.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/app/key_play.h"
#include "support/case_name.h"

namespace {

struct KeyCase {
  const char* key;
  const char* target;  // nullptr: the key presses nothing
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << "'" << c.key << "'"; }

// Keeps only the object's name. A key without a target stays nullopt, which the tests can tell
// apart from a target with an empty name.
std::optional<std::string> Target(const std::string& key) {
  std::optional<engine::KeyTarget> target = engine::KeyPlayTarget(game::PhoneKeys(), key);
  if (!target) return std::nullopt;
  return target->object;
}

class PhoneKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PhoneKeys, NameTheObjectTheKeyPresses) {
  std::optional<std::string> target = Target(GetParam().key);
  if (GetParam().target) {
    // An optional equals a plain string only when it holds one, so a key that presses nothing
    // fails here without being dereferenced.
    EXPECT_EQ(target, GetParam().target);
  } else {
    // The message is evaluated only when the expectation fails, which is when target holds a
    // value, so the dereference is valid.
    EXPECT_FALSE(target) << *target;
  }
}

// Test names must be unique and made of letters, digits and underscores. Keys such as "-" or ""
// are not, so the name is made from both the key and its index.
INSTANTIATE_TEST_SUITE_P(Table, PhoneKeys,
                         ::testing::Values(
                             // The digit row in order, so that on the number panel 1..9 and 0 are their numbers.
                             KeyCase{"1", "Button0"}, KeyCase{"5", "Button4"}, KeyCase{"9", "Button8"},
                             KeyCase{"0", "Button9"}, KeyCase{"-", "Button10"}, KeyCase{"=", "Button11"},
                             KeyCase{"Keypad 1", "Button0"}, KeyCase{"keypad 0", "Button9"},
                             // The letter rows onto the rows of the grid, left to right.
                             KeyCase{"Q", "Button0"}, KeyCase{"e", "Button0"}, KeyCase{"R", "Button1"},
                             KeyCase{"O", "Button2"}, KeyCase{"P", "Button3"}, KeyCase{"]", "Button3"},
                             KeyCase{"A", "Button4"}, KeyCase{"G", "Button5"}, KeyCase{"K", "Button6"},
                             KeyCase{"L", "Button7"}, KeyCase{"'", "Button7"}, KeyCase{"X", "Button8"},
                             KeyCase{"C", "Button9"}, KeyCase{"B", "Button10"}, KeyCase{"M", "Button11"},
                             KeyCase{"/", "Button11"}, KeyCase{"Left", "ArrowLeft"}, KeyCase{"RIGHT", "ArrowRight"},
                             // The menu's play keys.
                             KeyCase{"Space", "PlayButton"}, KeyCase{"Return", "PlayButton"},
                             KeyCase{"Keypad Enter", "PlayButton"},
                             // Keys a grown-up needs, and keys without a place on the grid.
                             KeyCase{"Escape", nullptr}, KeyCase{"F1", nullptr}, KeyCase{"Up", nullptr},
                             KeyCase{"Keypad +", nullptr}, KeyCase{"Keypad 12", nullptr}, KeyCase{"", nullptr}),
                         [](const auto& info) { return test::CaseName(info.param.key, info.index); });

TEST(PhoneKeysCover, EveryLetterPressesAButtonAndEveryButtonHasLetters) {
  std::map<std::string, int> letters;
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::optional<std::string> target = Target(std::string(1, c));
    // Has to be an ASSERT: the next line dereferences target.
    ASSERT_TRUE(target) << c;
    ++letters[*target];
  }
  // Counts distinct objects, not letters: Q and E both add to Button0 and make one entry, and the
  // 26 letters together must reach twelve.
  EXPECT_EQ(letters.size(), 12u);
}

TEST(PhoneKeysCover, PanelButtonsCountOnlyUnderAPanel) {
  for (const auto& [key, target] : game::PhoneKeys().keys) {
    // Comparing the two flags checks both directions: a Button target without underPanel fails,
    // and so does an arrow or PlayButton that has it.
    EXPECT_EQ(target.underPanel, target.object.starts_with("Button")) << key << " presses " << target.object;
  }
}

}  // namespace
