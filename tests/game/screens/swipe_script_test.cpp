/*
 * Checks the carousel that slides the five game panels and picks the level that goes with each.
 * SetUp lets the first frame hide the levels and then calls InitGamePanels, which chooses panel 0;
 * in the other order the starting item would be hidden again. Each test then presses next (1) or
 * previous (-1) and compares the container's position, the current panel, the current level and
 * the number of StopAll messages.
 */
#include <gtest/gtest.h>

#include "game/screens/outfit.h"
#include "game_screen.h"

namespace test {
namespace {

class SwipeScriptTest : public ScreensTest {
 protected:
  void SetUp() override {
    BuildGameScreen(0, false);
    engine.RunFrame(0.1f);
    carousel->InitGamePanels();
  }
  std::string Current() const { return carousel->CurrentPanel->Object().Name(); }
  // Turns the pointer into an index by its distance from the first level, so a level must be
  // current; InitGamePanels has seen to that.
  int CurentLevel() const { return static_cast<int>(levels->Curent() - levels->Levels.data()); }
  /// Every panel 800 units right of the one before it.
  void ExpectContiguous() const {
    for (int k = 0; k + 1 < 5; ++k) EXPECT_FLOAT_EQ(PanelX(k + 1) - PanelX(k), 800) << "panels " << k << ", " << k + 1;
  }
};

TEST_F(SwipeScriptTest, InitGamePanelsChoosesTheStartingPanel) {
  EXPECT_EQ(heard.stops.size(), 1u);
  EXPECT_EQ(CurentLevel(), 0);
  EXPECT_EQ(ShownItems(), std::vector<std::string>{"Level0/0"});
  EXPECT_TRUE(levelParts[0].music->IsPlaying());
}

TEST_F(SwipeScriptTest, FivePressesOnNextGoRoundAndKeepTheStripContiguous) {
  for (int expected : {1, 2, 3, 4, 0}) {
    carousel->OnSwipeButtonClick(1);
    // Longer than the second in which further presses are ignored, so each of the five is
    // accepted.
    Run(1.2);
    EXPECT_EQ(Current(), PanelName(static_cast<size_t>(expected)));
    EXPECT_EQ(CurentLevel(), expected);
    EXPECT_FLOAT_EQ(ContainerX(), -PanelX(expected)) << "panel " << expected << " is in view";
  }
  ExpectContiguous();
  // The panels start at 0 to 3200, so the wrap puts panel 0 at 3200 + 800 = 4000 and the others
  // follow it.
  EXPECT_FLOAT_EQ(PanelX(0), 4000) << "the strip starts one spacing right of where the last panel stood";
  // One from InitGamePanels and one for each of the five presses.
  EXPECT_EQ(heard.stops.size(), 6u);
}

TEST_F(SwipeScriptTest, PreviousOnTheFirstPanelSlidesOneSpacingToTheLast) {
  std::vector<float> seen;
  // Samples the container in each frame of the slide. Going back to panel 4 at its old place would
  // take it to -3200, while moving the strip keeps it between 0 and 800.
  controller->AddComponent<Probe>().onUpdate = [&] { seen.push_back(ContainerX()); };
  carousel->OnSwipeButtonClick(-1);
  Run(1);
  EXPECT_EQ(Current(), "AnimalPanel");
  EXPECT_EQ(CurentLevel(), 4);
  EXPECT_FLOAT_EQ(ContainerX(), 800);
  for (float x : seen) EXPECT_TRUE(x >= 0 && x <= 800) << "the slide never crosses the strip: " << x;
  ExpectContiguous();
  EXPECT_FLOAT_EQ(PanelX(4), -800);
}

TEST_F(SwipeScriptTest, TheChoiceHappensWhenTheSlideBegins) {
  carousel->OnSwipeButtonClick(1);
  EXPECT_EQ(heard.stops.size(), 2u);
  EXPECT_EQ(CurentLevel(), 1);
  EXPECT_TRUE(levelParts[1].music->IsPlaying());
  EXPECT_FALSE(levelParts[0].music->IsPlaying());
  EXPECT_EQ(Current(), "InstrumentPanel") << "the panel name follows when the slide ends";
  Run(0.3);
  EXPECT_GT(ContainerX(), -800);
  EXPECT_LT(ContainerX(), 0);
  Run(0.2);
  EXPECT_EQ(Current(), "ColorPanel");
  EXPECT_FLOAT_EQ(ContainerX(), -800);
}

TEST_F(SwipeScriptTest, APressWithinASecondIsIgnored) {
  const std::string red = "red/tyfel red/tyfel red/bantik red/platie";
  // Pink is a marker: an accepted press turns it to red, so finding it unchanged shows that the
  // press was refused.
  game::Dress(*girl1, game::kPinkOutfit);
  carousel->OnSwipeButtonClick(1);
  EXPECT_EQ(Wearing(*girl1), red) << "every accepted press dresses level 1 in red";
  game::Dress(*girl1, game::kPinkOutfit);
  Run(0.5);
  carousel->OnSwipeButtonClick(1);
  EXPECT_NE(Wearing(*girl1), red) << "a refused press does nothing at all";
  Run(1);
  EXPECT_EQ(Current(), "ColorPanel");
  EXPECT_EQ(heard.stops.size(), 2u);
  // By now 1.5 s have passed since the accepted press, so this one counts.
  carousel->OnSwipeButtonClick(1);
  Run(1);
  EXPECT_EQ(Current(), "NumberPanel");
}

}  // namespace
}  // namespace test
