/*
 * Checks how long a finger must stay on a button before a click may leave the game, by pushing
 * pointer events and running frames of a 60th of a second. The fixture puts a hold on one button
 * and installs the gate; a test that wants the lock calls Lock() itself. Under the lock, three
 * seconds on the button bring up the gate, and touching its dots gives the click that may leave,
 * while a short press still clicks but leaves nothing.
 */
#include "engine/app/grown_up_hold.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/grown_up_gate.h"
#include "engine/app/toddler_lock.h"
#include "engine/core/log.h"
#include "engine/ui/ui_scene.h"
#include "support/grown_up.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A button that would leave the game: it counts its clicks, and the clicks
// that were allowed to leave. A second button beside it, for other fingers.
class GrownUpHoldTest : public test::UiScene {
 protected:
  GrownUpHoldTest() {
    button = &ButtonOn("HangUp", {{300, 1100}, {120, 120}});
    other = &ButtonOn("Other", {{100, 1100}, {120, 120}});
    hold = &button->Object().AddComponent<engine::GrownUpHold>();
    // MayLeaveGame is asked inside the click because a grown-up's pass lasts no longer than that
    // click: under the lock it is false again afterwards.
    button->OnClick().Subscribe(this, [this] {
      ++clicks;
      left += engine::MayLeaveGame();
    });
    gate = &engine::InstallGrownUpGate(engine);
    engine.RunFrame(0);
  }
  void Lock() { engine::InstallToddlerLock(engine); }
  // Half a frame is added before the cut to a whole number, so a product that comes out a hair too
  // small still counts: 2.9 s gives 174 frames, not 173.
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }
  void Push(engine::PointerPhase phase, engine::Vector2 where, int finger) {
    engine.Input().Push(engine::PointerEvent{phase, where, finger});
  }

  const engine::Vector2 at{360, 1160};
  const engine::Vector2 off{360, 900};      // above the button, on nothing
  const engine::Vector2 beside{160, 1160};  // the other button
  engine::Button* button = nullptr;
  engine::Button* other = nullptr;
  engine::GrownUpHold* hold = nullptr;
  engine::GrownUpGate* gate = nullptr;
  int clicks = 0;
  int left = 0;
};

TEST_F(GrownUpHoldTest, WithoutTheLockATapLeavesAndAHoldIsAPress) {
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left, 1);
  Press(at);
  // Longer than the three seconds of a full hold, so the missing ring and gate come from the
  // missing lock and not from a short press.
  Run(4);
  EXPECT_EQ(hold->Progress(), 0) << "no ring without the lock";
  EXPECT_FALSE(gate->Showing());
  Release(at);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(left, 2);
}

TEST_F(GrownUpHoldTest, UnderTheLockATapOnlyClicks) {
  Lock();
  Tap(at);
  EXPECT_EQ(clicks, 1) << "the press is answered at once";
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(engine::Log::Contains("this is for grown-ups"));
}

// One held press, as a list of moves of its finger; what the hold has come to after them.
struct Move {
  double after;  // seconds since the previous move
  enum { On, Off, Let } to;
};
struct HeldPress {
  const char* name;
  std::vector<Move> moves;
  bool gateShown;     // the second step is asked for
  double progressAt;  // the ring's fill after the moves (when the gate isn't shown)
  int childClicks;    // clicks a child's release made
};
void PrintTo(const HeldPress& h, std::ostream* out) { *out << h.name; }

class HeldPressTable : public GrownUpHoldTest, public ::testing::WithParamInterface<HeldPress> {};

TEST_P(HeldPressTable, CountsOnlyWhileItStaysOnTheButton) {
  Lock();
  Push(engine::PointerPhase::Press, at, 1);
  for (const Move& move : GetParam().moves) {
    // The time runs before the move is pushed, so it passes with the finger where the previous
    // entry left it. In OffAndBackOnStartsAgain the finger is on for 2 s, off for 0.5 s and on
    // again for 1 s; the first two seconds are lost, which leaves 1 / 3.
    Run(move.after);
    if (move.to == Move::Let) {
      Push(engine::PointerPhase::Release, at, 1);
    } else {
      Push(engine::PointerPhase::Move, move.to == Move::On ? at : off, 1);
    }
  }
  // A pushed event waits for the next frame, so one more frame delivers the last move. It adds at
  // most 1/180 to the ring, well within the tolerance of 0.02.
  engine.RunFrame(kFrame);
  EXPECT_EQ(gate->Showing(), GetParam().gateShown);
  if (!GetParam().gateShown) {
    EXPECT_NEAR(hold->Progress(), GetParam().progressAt, 0.02);
  }
  EXPECT_EQ(clicks, GetParam().childClicks);
  EXPECT_EQ(left, 0) << "nothing leaves before the dots";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldPressTable,
    ::testing::Values(
        HeldPress{"StaysOn", {{3.1, Move::On}}, true, 0, 0},
        HeldPress{"StaysOnAndWandersOnTheButton", {{1, Move::On}, {1, Move::On}, {1.1, Move::On}}, true, 0, 0},
        HeldPress{"SlidesOffAfterASecondAndStaysDown", {{1, Move::Off}, {5, Move::Off}}, false, 0, 0},
        HeldPress{"OffAndBackOnStartsAgain", {{2, Move::Off}, {0.5, Move::On}, {1, Move::On}}, false, 1.0 / 3, 0},
        HeldPress{"BackOnForTheWholeHoldAgain", {{2, Move::Off}, {0.5, Move::On}, {3.1, Move::On}}, true, 0, 0},
        HeldPress{"LetGoEarlyIsAChildsClick", {{2, Move::Let}}, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpHoldTest, OtherFingersAndButtonsDontCancelAGrownUpsHold) {
  Lock();
  Push(engine::PointerPhase::Press, at, 1);
  // Eight rounds of 0.4 s make 3.2 s, enough for finger 1 to finish its hold while finger 2 taps.
  for (int i = 0; i < 8; ++i) {  // a toddler on the lap hammers the button beside it
    engine.Input().Tap(beside, 2);
    Run(0.4);
  }
  EXPECT_TRUE(gate->Showing());
  test::TouchTheDots(engine);
  EXPECT_EQ(left, 1);
}

TEST_F(GrownUpHoldTest, AFullHoldAndTheDotsClickOnceAsAGrownUp) {
  Lock();
  Press(at);
  Run(2.9);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(hold->Progress(), 2.9 / 3, 0.02);
  Run(0.2);
  EXPECT_TRUE(gate->Showing());
  EXPECT_EQ(clicks, 0) << "the second step comes first";
  EXPECT_EQ(hold->Progress(), 0);
  // Since the router no longer holds the press, the release below has nothing to click, and the
  // one click counted comes from the dots.
  EXPECT_FALSE(router.Holds(*button)) << "the hold let go of the press";
  Release(at);
  EXPECT_EQ(clicks, 0) << "the release clicks nothing";
  test::TouchTheDots(engine);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(gate->Showing());
  EXPECT_FALSE(engine::MayLeaveGame()) << "only the grown-up's click could leave";
}

TEST_F(GrownUpHoldTest, AButtonGatedAlwaysNeedsTheGateWithoutTheLock) {
  hold->SetAlways(true);
  int passed = 0;
  // A second subscriber beside the fixture's: each click runs both, and PassedGate too is asked
  // while the click is going on.
  button->OnClick().Subscribe(this, [&] { passed += engine::PassedGate(engine::Gated::Always); });
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(passed, 0) << "a tap is not a grown-up's";
  Press(at);
  Run(3.1);
  ASSERT_TRUE(gate->Showing());
  test::TouchTheDots(engine);
  EXPECT_EQ(passed, 1);
}

}  // namespace
