/*
 * The pacer is given made-up times in seconds, so nothing here sleeps or reads a clock. A table
 * checks how Rest divides what is left of a frame into a sleep and a wait, at the played, quiet
 * and resting rates. The other tests call Touched and SetReacting in time order, as a game loop
 * would, and check which rate Quiet and Interval then report.
 */
#include "engine/app/frame_pacer.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::FramePacer;

// The three times are inputs on one clock; `sleep` and `wait` are the lengths expected back.
// `what` also becomes the test's name, so it must differ between cases.
struct Case {
  const char* what;
  double lastTouch, frameStart, now;
  bool vsync;
  double sleep, wait;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Pacing : public ::testing::TestWithParam<Case> {};

TEST_P(Pacing, RestsTheFrameOutAndLongerWhenLeftAlone) {
  const Case& c = GetParam();
  FramePacer pacer;
  pacer.Touched(c.lastTouch);
  const engine::FrameRest rest = pacer.Rest(c.frameStart, c.now, c.vsync);
  EXPECT_NEAR(rest.sleep, c.sleep, 1e-9) << c.what;
  EXPECT_NEAR(rest.wait, c.wait, 1e-9) << c.what;
}

// The played and quiet frames are written out as numbers, so the table fails if the pacer's own
// rates move away from 60 and 30 a second.
constexpr double kFrame = 1.0 / 60, kQuiet = 1.0 / 30, kMargin = FramePacer::kVsyncMargin;
constexpr double kResting = FramePacer::kRestingInterval;
constexpr double kQuietTouch = 100 - FramePacer::kQuietAfter - 0.5;  // quiet, not yet resting, at 100 s

// In "quiet, capped" the frame took 4 ms: the sleep fills its 16.7 ms slot with 12.7 ms, and the
// wait adds 16.7 ms to reach the quiet 33.3 ms. With vsync there is no sleep, and the wait is
// shortened by the margin. The "just" cases put the touch exactly on a limit, which already counts
// as past it.
INSTANTIATE_TEST_SUITE_P(
    FramePacer, Pacing,
    ::testing::Values(Case{"played, capped", 99, 100, 100.004, false, kFrame - 0.004, 0},
                      Case{"played, vsync paces it", 99, 100, 100.004, true, 0, 0},
                      Case{"played, a frame longer than its slot", 99, 100, 100.030, false, 0, 0},
                      Case{"quiet, capped", kQuietTouch, 100, 100.004, false, kFrame - 0.004, kQuiet - kFrame},
                      Case{"quiet, vsync: the present waited a refresh", kQuietTouch, 100, 100 + kFrame, true, 0,
                           kQuiet - kMargin - kFrame},
                      Case{"quiet, a frame longer than the quiet slot", kQuietTouch, 100, 100.040, false, 0, 0},
                      Case{"just quiet", 100 - FramePacer::kQuietAfter, 100, 100, false, kFrame, kQuiet - kFrame},
                      Case{"resting, capped", 80, 100, 100.004, false, kFrame - 0.004, kResting - kFrame},
                      Case{"just resting", 100 - FramePacer::kRestingAfter, 100, 100, false, kFrame,
                           kResting - kFrame}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(FramePacer, ATouchEndsTheQuiet) {
  FramePacer pacer;
  pacer.Touched(0);
  // A millisecond before the limit is still played; the limit itself is quiet.
  EXPECT_FALSE(pacer.Quiet(FramePacer::kQuietAfter - 0.001));
  EXPECT_TRUE(pacer.Quiet(FramePacer::kQuietAfter));
  pacer.Touched(20);
  EXPECT_FALSE(pacer.Quiet(20.5));
  EXPECT_EQ(pacer.Rest(20.5, 20.5, true).wait, 0);
}

TEST(FramePacer, AReactionKeepsThePlayedRateUntilItFirstStops) {
  FramePacer pacer;
  pacer.Touched(0);
  pacer.SetReacting(false, 1.0 / 60);  // a key's press comes to its button a frame later
  for (double t = 2.0 / 60; t < 13; t += 1.0 / 60) pacer.SetReacting(true, t);  // a dance, long after the touch
  EXPECT_FALSE(pacer.Quiet(13));
  EXPECT_EQ(pacer.Interval(13), FramePacer::kPlayedInterval);
  // The last touch is 13 seconds old by now, so the rate drops straight to resting without a quiet
  // stretch.
  pacer.SetReacting(false, 13);
  EXPECT_EQ(pacer.Interval(13), FramePacer::kRestingInterval);
  // What starts by itself later doesn't bring the played rate back; a touch does.
  pacer.SetReacting(true, 14);
  EXPECT_EQ(pacer.Interval(14), FramePacer::kRestingInterval);
  // The new touch lets a reaction count again: ten seconds after it the rate is still the played
  // one.
  pacer.Touched(20);
  pacer.SetReacting(true, 21);
  EXPECT_EQ(pacer.Interval(30), FramePacer::kPlayedInterval);
}

TEST(FramePacer, APressThatStartsNothingGoesQuietAsBefore) {
  FramePacer pacer;
  pacer.Touched(0);
  // Reporting no reaction in frame after frame must not hold the rate up; the touch's age alone
  // decides it.
  for (double t = 0; t < FramePacer::kRestingAfter; t += 1.0 / 60) pacer.SetReacting(false, t);
  EXPECT_EQ(pacer.Interval(1), FramePacer::kPlayedInterval);
  EXPECT_EQ(pacer.Interval(FramePacer::kQuietAfter), FramePacer::kQuietInterval);
  EXPECT_EQ(pacer.Interval(FramePacer::kRestingAfter), FramePacer::kRestingInterval);
}

}  // namespace
