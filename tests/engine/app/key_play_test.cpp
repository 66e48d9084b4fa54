#include "engine/app/key_play.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/ui/ui_scene.h"

namespace {

using engine::KeyPlayTarget;

struct KeyCase {
  const char* key;
  const char* target;  // nullptr: the key presses nothing
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << "'" << c.key << "'"; }

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, NamesTheObjectTheKeyPresses) {
  std::optional<std::string> target = KeyPlayTarget(GetParam().key);
  if (GetParam().target) {
    EXPECT_EQ(target, GetParam().target);
  } else {
    EXPECT_FALSE(target) << *target;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyMapping,
    ::testing::Values(
        // The digit row in order, so that on the number panel 1..9 and 0 are their numbers.
        KeyCase{"1", "Button0"}, KeyCase{"5", "Button4"}, KeyCase{"9", "Button8"}, KeyCase{"0", "Button9"},
        KeyCase{"-", "Button10"}, KeyCase{"=", "Button11"}, KeyCase{"Keypad 1", "Button0"},
        KeyCase{"keypad 0", "Button9"},
        // The letter rows onto the rows of the grid, left to right.
        KeyCase{"Q", "Button0"}, KeyCase{"e", "Button0"}, KeyCase{"R", "Button1"}, KeyCase{"O", "Button2"},
        KeyCase{"P", "Button3"}, KeyCase{"]", "Button3"}, KeyCase{"A", "Button4"}, KeyCase{"G", "Button5"},
        KeyCase{"K", "Button6"}, KeyCase{"L", "Button7"}, KeyCase{"'", "Button7"}, KeyCase{"X", "Button8"},
        KeyCase{"C", "Button9"}, KeyCase{"B", "Button10"}, KeyCase{"M", "Button11"}, KeyCase{"/", "Button11"},
        KeyCase{"Left", "ArrowLeft"}, KeyCase{"RIGHT", "ArrowRight"},
        // Keys a grown-up needs, and keys without a place on the grid.
        KeyCase{"Escape", nullptr}, KeyCase{"Space", nullptr}, KeyCase{"Return", nullptr}, KeyCase{"F1", nullptr},
        KeyCase{"Up", nullptr}, KeyCase{"Keypad +", nullptr}, KeyCase{"Keypad 12", nullptr}, KeyCase{"", nullptr}));

TEST(KeyMappingCover, EveryLetterPressesAButtonAndEveryButtonHasLetters) {
  std::map<std::string, int> letters;
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::optional<std::string> target = KeyPlayTarget(std::string(1, c));
    ASSERT_TRUE(target) << c;
    ++letters[*target];
  }
  EXPECT_EQ(letters.size(), 12u);
}

// A game screen as the scenes build it: panels side by side 800 units
// apart in a strip, the shown one inside the view, each holding Button0 to
// Button11 in three rows of four; the two arrows; and a bottom bar whose
// buttons have the same names but are no panel's.
class KeyPlayTest : public test::UiScene {
 protected:
  KeyPlayTest() {
    engine::InstallKeyPlay(router);
    strip = &Panel("GamePanels", {{0, 0}, {720, 1280}});
    bottomBar = &Panel("BottomBar", {{0, 1160}, {720, 120}});
    for (int i = 0; i < 4; ++i) Watch(ButtonOn("Button" + std::to_string(i), {{i * 180.0f, 1160}, {170, 120}}, bottomBar));
    AddPanel("NumberPanel", 0);
    AddPanel("ColorPanel", 800);
    Watch(ButtonOn("ArrowLeft", {{8, 783}, {64, 112}}));
    Watch(ButtonOn("ArrowRight", {{648, 783}, {64, 112}}));
  }

  void AddPanel(const std::string& name, float x) {
    engine::SceneObject& panel = Panel(name, {{x, 0}, {720, 1280}}, strip);
    for (int i = 0; i < 12; ++i) {
      const float column[] = {138, 286, 434, 582}, row[] = {691, 839, 987};
      Watch(ButtonOn("Button" + std::to_string(i), {{column[i % 4] - 62, row[i / 4] - 62}, {124, 124}}, &panel));
    }
  }

  void Watch(engine::Button& button) {
    button.OnClick().Subscribe(this, [this, &button] { clicked.push_back(button.Object().Path()); });
  }

  /// Presses and releases a key, then runs the frames the tap needs.
  std::vector<std::string> PressKey(const std::string& key) {
    clicked.clear();
    engine.Input().Push(engine::KeyEvent{key, true});
    engine.Input().Push(engine::KeyEvent{key, false});
    engine.RunFrame(1.0f / 60);
    engine.RunFrame(1.0f / 60);
    return clicked;
  }

  engine::SceneObject* strip;
  engine::SceneObject* bottomBar;
  std::vector<std::string> clicked;
};

TEST_F(KeyPlayTest, AKeyPressesTheButtonOfThePanelShown) {
  EXPECT_EQ(PressKey("3"), std::vector<std::string>{"Canvas/GamePanels/NumberPanel/Button2"});
  EXPECT_EQ(PressKey("P"), std::vector<std::string>{"Canvas/GamePanels/NumberPanel/Button3"})
      << "not the bottom bar's Button3, which comes first but is no panel's";
  EXPECT_EQ(PressKey("Left"), std::vector<std::string>{"Canvas/ArrowLeft"});
  EXPECT_EQ(PressKey("right"), std::vector<std::string>{"Canvas/ArrowRight"});

  // The strip slides one panel on: the keys follow the panel now inside the view.
  auto* layout = strip->GetComponent<engine::RectTransform>();
  layout->SetAnchoredPosition({-800, 0});
  EXPECT_EQ(PressKey("0"), std::vector<std::string>{"Canvas/GamePanels/ColorPanel/Button9"});
}

TEST_F(KeyPlayTest, AKeyPressIsATapQueuedForTheNextFrame) {
  engine.Input().Push(engine::KeyEvent{"Q", true});
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(clicked.empty()) << "the tap waits for the next input phase, as a finger's would";
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(clicked, std::vector<std::string>{"Canvas/GamePanels/NumberPanel/Button0"});
  engine.Input().Push(engine::KeyEvent{"Q", false});
  engine.RunFrame(1.0f / 60);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(clicked.size(), 1u) << "letting the key go presses nothing";

  // What stops a tap stops a key: a cover over the screen swallows both.
  ImageOn("Cover", {{0, 0}, {720, 1280}});
  EXPECT_TRUE(PressKey("Q").empty());
}

TEST_F(KeyPlayTest, KeysPressNothingWhereNoPanelIsShown) {
  strip->SetActive(false);
  engine::Log::Clear();
  EXPECT_TRUE(PressKey("3").empty());
  EXPECT_TRUE(PressKey("Space").empty());
  EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Warning)) << "a child mashing the menu is no problem";
}

}  // namespace
