#include "engine/app/key_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_scene.h"
#include "support/case_name.h"

namespace {

// A map of the tests' own: the engine knows no game's keys.
engine::KeyMap TestKeys() {
  engine::KeyMap map;
  map.panelNames = {"NumberPanel", "ColorPanel"};
  for (int i = 0; i < 10; ++i) map.keys[std::to_string((i + 1) % 10)] = {"Button" + std::to_string(i), true};
  map.keys["Q"] = {"Button0", true};
  map.keys["P"] = {"Button3", true};
  map.keys["LEFT"] = {"ArrowLeft"};
  map.keys["RIGHT"] = {"ArrowRight"};
  return map;
}

struct KeyCase {
  const char* key;
  const char* target;  // nullptr: the key presses nothing
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << "'" << c.key << "'"; }

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, FindsTheKeyInAnyLetterCaseAndKeypadDigitsAsDigits) {
  std::optional<engine::KeyTarget> target = engine::KeyPlayTarget(TestKeys(), GetParam().key);
  if (GetParam().target) {
    ASSERT_TRUE(target);
    EXPECT_EQ(target->object, GetParam().target);
  } else {
    EXPECT_FALSE(target) << target->object;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyMapping,
                         ::testing::Values(KeyCase{"q", "Button0"}, KeyCase{"Q", "Button0"},
                                           KeyCase{"left", "ArrowLeft"}, KeyCase{"Keypad 1", "Button0"},
                                           KeyCase{"keypad 0", "Button9"}, KeyCase{"Keypad +", nullptr},
                                           KeyCase{"Keypad 12", nullptr}, KeyCase{"Escape", nullptr},
                                           KeyCase{"", nullptr}),
                         [](const auto& info) { return test::CaseName(info.param.key, info.index); });

// A game screen as the scenes build it: panels side by side 800 units
// apart in a strip, the shown one inside the view, each holding Button0 to
// Button11 in three rows of four; the two arrows; and a bottom bar whose
// buttons have the same names but are no panel's.
class KeyPlayTest : public test::UiScene {
 protected:
  KeyPlayTest() {
    engine::InstallKeyPlay(router, TestKeys());
    strip = &Panel("GamePanels", {{0, 0}, {720, 1280}});
    bottomBar = &Panel("BottomBar", {{0, 1160}, {720, 120}});
    for (int i = 0; i < 4; ++i)
      Watch(ButtonOn("Button" + std::to_string(i), {{i * 180.0f, 1160}, {170, 120}}, bottomBar));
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
