/*
 * Presses a leave button with and without the toddler lock and counts its clicks apart from those
 * that were allowed to leave. Without the lock a tap is enough; under it the press has to last
 * three seconds, and the hold then makes the click itself. Time passes only through the frames
 * that a test runs.
 */
#include "engine/app/grown_up_hold.h"

#include <gtest/gtest.h>

#include "engine/app/toddler_lock.h"
#include "engine/core/log.h"
#include "engine/ui/ui_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A button that would leave the game: it counts its clicks, and the clicks
// that were allowed to leave.
class GrownUpHoldTest : public test::UiScene {
 protected:
  GrownUpHoldTest() {
    button = &ButtonOn("HangUp", {{300, 1100}, {120, 120}});
    hold = &button->Object().AddComponent<engine::GrownUpHold>();
    // MayLeaveGame() is asked inside the click, since its answer under the lock holds only while
    // the grown-up's click is being handled; a true answer adds 1 to left.
    button->OnClick().Subscribe(this, [this] {
      ++clicks;
      left += engine::MayLeaveGame();
    });
    engine.RunFrame(0);
  }
  void Lock() { engine::InstallToddlerLock(engine); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 2.9 s are 174 frames even if the product falls
    // just below that.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }

  const engine::Vector2 at{360, 1160};
  engine::Button* button = nullptr;
  engine::GrownUpHold* hold = nullptr;
  int clicks = 0;
  int left = 0;
};

TEST_F(GrownUpHoldTest, WithoutTheLockATapLeavesAndAHoldIsAPress) {
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left, 1);
  Press(at);
  Run(4);
  EXPECT_EQ(hold->Progress(), 0) << "no ring without the lock";
  Release(at);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(left, 2);
}

TEST_F(GrownUpHoldTest, UnderTheLockATapOnlyClicks) {
  Lock();
  Tap(at);
  EXPECT_EQ(clicks, 1) << "the press is answered at once";
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(engine::Log::Contains("a grown-up's hold of three seconds"));
}

TEST_F(GrownUpHoldTest, UnderTheLockAFullHoldClicksOnceAsAGrownUp) {
  Lock();
  Press(at);
  Run(2.9);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(hold->Progress(), 2.9 / 3, 0.02);
  // 2.9 + 0.2 s pass the three-second mark while the finger is still down.
  Run(0.2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(hold->Progress(), 0);
  EXPECT_FALSE(router.Holds(*button)) << "the hold let go of the press";
  Release(at);
  EXPECT_EQ(clicks, 1) << "the release clicks no more";
  EXPECT_FALSE(engine::MayLeaveGame()) << "only the grown-up's click could leave";
}

TEST_F(GrownUpHoldTest, LettingGoEarlyEmptiesTheRing) {
  Lock();
  Press(at);
  Run(2);
  Release(at);
  EXPECT_EQ(clicks, 1) << "a child's click";
  EXPECT_EQ(left, 0);
  engine.RunFrame(kFrame);
  EXPECT_EQ(hold->Progress(), 0);
  Press(at);
  // Had the first hold's 2 s been kept, this run would pass three seconds and leave.
  Run(2);
  EXPECT_EQ(left, 0) << "the next hold starts from nothing";
  Run(1.1);
  EXPECT_EQ(left, 1);
}

}  // namespace
