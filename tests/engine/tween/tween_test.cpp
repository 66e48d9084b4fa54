/*
 * Drives a real engine frame by frame and checks what tweens do to a float on a component: when
 * they start, finish, loop, get killed or fail, and which callbacks they raise. Tests make tweens
 * through TweenValue, or through To where they need their own getter and setter, then move game
 * time with RunFrame or RunUntil and read the value, the handle and the log. Callbacks and
 * routines write into locals of the test, so those locals must stay alive while frames run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "support/spy_component.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using test::Box;
using test::TweenTest;
using test::TweenValue;

namespace {

// One tween length played at one frame step. With 0.5 s in steps of 0.3 s, frame 1 is at 0.3 and
// frame 2 at 0.6, so framesToEnd is 2. A length of zero still needs one frame, because the value
// is written while a frame runs and not when the tween is made.
struct Timing {
  float seconds;
  float step;
  int framesToEnd;  // the first frame whose game time reaches `seconds`
};

class TweenTiming : public TweenTest, public ::testing::WithParamInterface<Timing> {};

}  // namespace

TEST_P(TweenTiming, LandsOnTheEndValueInTheFrameThatReachesItsEnd) {
  const Timing& p = GetParam();
  box.value = 2;
  int completedInFrame = 0;
  int frame = 0;
  // The lambda reads frame when it runs, so it records the frame of completion. Frames count from
  // 1, which leaves 0 to mean "not completed yet".
  TweenValue(box, 7.3f, p.seconds).OnComplete([&] { completedInFrame = frame; });
  for (frame = 1; frame < p.framesToEnd; ++frame) {
    engine.RunFrame(p.step);
    EXPECT_LT(box.value, 7.3f);
  }
  // The loop has left frame equal to framesToEnd, which is what the callback records during the
  // next RunFrame.
  EXPECT_EQ(completedInFrame, 0);
  engine.RunFrame(p.step);
  // Compared exactly: the last step has to land on the given end value, without a rounding error
  // from interpolation.
  EXPECT_EQ(box.value, 7.3f);
  EXPECT_EQ(completedInFrame, p.framesToEnd);
  engine.RunFrame(p.step);
  EXPECT_EQ(completedInFrame, p.framesToEnd);
}

// The suffix is built from framesToEnd alone, and the test library rejects duplicate names, so a
// new row needs a frame count that no other row has.
INSTANTIATE_TEST_SUITE_P(Frames, TweenTiming,
                         ::testing::Values(Timing{0.5f, 0.1f, 5}, Timing{0.5f, 1 / 60.0f, 30}, Timing{0.5f, 0.3f, 2},
                                           Timing{1.0f, 0.125f, 8}, Timing{0.0f, 0.1f, 1}),
                         [](const auto& info) { return "EndingInFrame" + std::to_string(info.param.framesToEnd); });

// With no ease set, half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, so 2 + 8 * 0.75 = 8.
// Linear at 0.75 s gives 0.75 as well, so the value stays at 8: a new ease applies to the whole
// progress from the start value, not to the rest of the way from the current one.
TEST_F(TweenTest, StartsFromTheValueOnItsFirstStepAndFollowsOutQuad) {
  Tween tween = TweenValue(box, 10, 1);
  box.value = 2;  // changed after the tween was made, before its first step
  engine.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(box.value, 2 + 8 * 0.75f);
  tween.SetEase(Ease::Linear);
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(box.value, 2 + 8 * 0.75f);
}

TEST_F(TweenTest, MadeDuringUpdateCountsFromThatFramesTime) {
  struct Starter : engine::Component {
    Box* target;
    double startedAt = -1;
    double completedAt = -1;
    void Update() override {
      // Update runs in each frame; the guard makes one tween only, so completedAt belongs to the
      // start recorded here.
      if (startedAt >= 0) return;
      startedAt = engine::GameTime();
      test::TweenValue(*target, 1, 0.5f).OnComplete([this] { completedAt = engine::GameTime(); });
    }
  };
  auto& starter = engine::CreateObject("Starter").AddComponent<Starter>();
  starter.target = &box;
  engine.RunFrame(0.1f);
  EXPECT_EQ(box.value, 0);  // its first step, in the same frame, shows the start
  RunUntil(2, 0.1f);
  EXPECT_NEAR(starter.completedAt, starter.startedAt + 0.5, 1e-6);
}

// The first tween is due at 0.3 but completes in the frame at 0.4. The second counts from 0.4, so
// at 0.6 it is 0.2 / 0.5 = 0.4 of the way, at 2.6. Counting from 0.3 would give 3.4 instead. It is
// due at 0.9 and completes in the frame at 1.0.
TEST_F(TweenTest, MadeInACallbackStartsOnItsMakersClock) {
  double completedAt = -1;
  TweenValue(box, 1, 0.3f).OnComplete([&] {
    TweenValue(box, 5, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completedAt = engine::GameTime(); });
  });
  RunUntil(0.4, 0.2f);  // the first ends at 0.4; the second starts its clock there
  EXPECT_EQ(box.value, 1);
  engine.RunFrame(0.2f);
  EXPECT_FLOAT_EQ(box.value, 1 + 4 * 0.4f);
  RunUntil(1, 0.2f);
  EXPECT_EQ(box.value, 5);
  EXPECT_NEAR(completedAt, 1.0, 1e-6);
}

// The delay runs out at 0.5, where the start value 2 is read. Half a second later the value is 2 +
// (4 - 2) * 0.5 = 3; a start of 0, read when the tween was made, would give 2. Delay and duration
// add up to the end at 1.5.
TEST_F(TweenTest, DelayPostponesTheStart) {
  Tween tween = TweenValue(box, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  engine.RunFrame(0.25f);
  box.value = 2;  // still waiting: the start value is read later
  engine.RunFrame(0.25f);
  EXPECT_EQ(box.value, 2);
  engine.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(box.value, 3);
  RunUntil(1.5, 0.25f);
  EXPECT_TRUE(tween.IsComplete());
}

// Each row plays a linear 0 to 4 tween with loops of one second. At 1.25 the second loop is a
// quarter through: Restart shows 4 * 0.25 = 1, Yoyo on its way back shows 4 * 0.75 = 3. At 7.5 an
// endless Yoyo is halfway through its eighth loop, again going back, at 2. A finished Yoyo rests
// at 0 after an even number of loops and at 4 after an odd one.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    double at;
    float expected;
    bool running;
  };
  const Case cases[] = {
      {3, LoopType::Restart, 1.25, 1, true},    {3, LoopType::Restart, 3, 4, false}, {2, LoopType::Yoyo, 1.25, 3, true},
      {2, LoopType::Yoyo, 2, 0, false},         {3, LoopType::Yoyo, 3, 4, false},    {-1, LoopType::Yoyo, 7.5, 2, true},
      {-1, LoopType::Restart, 100.25, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at "
                                      << c.at);
    // A new object for each row gives a start value of 0 and keeps the endless tweens of other
    // rows away from it.
    auto& target = engine::CreateObject("Target").AddComponent<Box>();
    Tween tween = TweenValue(target, 4, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    // Game time goes on from row to row, so the moment is taken relative to now. Steps of 0.25 are
    // exact in binary and hit it without drift.
    RunUntil(engine::GameTime() + c.at, 0.25f);
    EXPECT_FLOAT_EQ(target.value, c.expected);
    EXPECT_EQ(tween.IsRunning(), c.running);
  }
}

TEST_F(TweenTest, CompleteWithCallbacksJumpsToTheEndKillStopsWhereItIs) {
  auto& other = engine::CreateObject("Other").AddComponent<Box>();
  std::vector<std::string> calls;
  TweenValue(box, 5, 1).OnComplete([&] { calls.push_back("box done"); }).OnUpdate([&] { calls.push_back("box"); });
  TweenValue(box, 9, 2).SetLoops(3, LoopType::Yoyo);
  TweenValue(other, 5, 1).OnComplete([&] { calls.push_back("other done"); });
  engine.RunFrame(0.5f);
  // Drops the "box" line of the frame above, so that only calls made by completing are compared.
  calls.clear();

  EXPECT_EQ(engine::CompleteTweens(box, true), 2);
  EXPECT_EQ(box.value, 9);  // the last one made wins; an odd yoyo ends at its end
  EXPECT_EQ((std::vector<std::string>{"box", "box done"}), calls);

  float otherAt = other.value;
  EXPECT_EQ(engine::KillTweens(other), 1);
  // Runs past 1 s, where the killed tween would have ended, to show that it neither writes nor
  // calls back any more.
  RunUntil(3, 0.5f);
  EXPECT_EQ(other.value, otherAt);
  EXPECT_EQ((std::vector<std::string>{"box", "box done"}), calls);
  EXPECT_EQ(engine::Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, CompleteWithoutCallbacksAndOnAHandle) {
  bool called = false;
  Tween quiet = TweenValue(box, 3, 1).OnComplete([&] { called = true; });
  Tween endless = TweenValue(box, 8, 1).SetLoops(-1);
  // The endless tween is not counted and doesn't write its 8, so the box keeps the 3 of the other
  // one.
  EXPECT_EQ(engine::CompleteTweens(box, false), 1);
  EXPECT_EQ(box.value, 3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(quiet.IsComplete());
  endless.Complete();  // endless loops never complete
  EXPECT_TRUE(endless.IsRunning());
  endless.Kill();
  EXPECT_FALSE(endless.IsRunning());
  EXPECT_FALSE(endless.IsComplete());
  // A handle without a tween accepts the same calls, chained ones included, and does nothing.
  Tween empty;
  empty.Kill();
  empty.SetEase(Ease::InBack).Complete();
  EXPECT_FALSE(empty.IsRunning());
}

TEST_F(TweenTest, ADeadTargetEndsItsTweensQuietly) {
  bool called = false;
  int writes = 0;
  Tween tween = TweenValue(box, 5, 1).OnComplete([&] { called = true; }).OnUpdate([&] { ++writes; });
  engine.RunFrame(0.25f);
  engine::Destroy(box.Object());
  engine.RunFrame(0.25f);  // reaped at the end of this frame
  // Counted after the frame that reaps the object, since a tween may still write during that
  // frame. From here on box refers to a destroyed component, so the test reads only the handle,
  // its locals and the log.
  int writesBefore = writes;
  RunUntil(2, 0.25f);
  EXPECT_FALSE(called);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_FALSE(tween.IsRunning());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(TweenTest, ATweenOnANullTargetNeverRuns) {
  engine::Ref<Box> none;
  bool called = false;
  Tween tween = engine::To<float>(
      none, [] { return 0.0f; }, [&](float) { called = true; }, 1, 1);
  // One frame twice as long as the tween: had it run at all, the setter would have been called.
  engine.RunFrame(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(tween.IsRunning());
}

// The callback changes the set of tweens while the manager is stepping it. The tween on box was
// made first and is stepped first, so the one on third, due in the same frame, is killed before
// its turn. The follow-up starts at 0.5 from 1 and reaches 0 at 1.0.
TEST_F(TweenTest, CallbacksMayStartCompleteAndKillTweens) {
  auto& second = engine::CreateObject("Second").AddComponent<Box>();
  auto& third = engine::CreateObject("Third").AddComponent<Box>();
  Tween follow;
  bool thirdDone = false;
  bool secondDone = false;
  Tween killer = TweenValue(box, 1, 0.5f).OnComplete([&] {
    follow = TweenValue(box, 0, 0.5f);     // same target, started by its callback
    engine::CompleteTweens(second, true);  // later in the list, not yet stepped
    engine::KillTweens(third);             // would have completed this very frame
  });
  TweenValue(second, 2, 5).OnComplete([&] { secondDone = true; });
  TweenValue(third, 3, 0.5f).OnComplete([&] { thirdDone = true; });
  engine.RunFrame(0.5f);
  EXPECT_TRUE(killer.IsComplete());
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(second.value, 2);
  EXPECT_FALSE(thirdDone);
  EXPECT_TRUE(follow.IsRunning());
  RunUntil(1, 0.25f);
  EXPECT_EQ(box.value, 0);
}

// Completes a tween that has not had a frame yet. The one its callback starts on the same target
// is neither counted nor completed along with it, so the box stays at 1 until frames run.
TEST_F(TweenTest, CompletingATargetLeavesTheTweensItsCallbacksStart) {
  Tween down;
  TweenValue(box, 1, 0.5f).OnComplete([&] { down = TweenValue(box, 0, 0.5f); });
  EXPECT_EQ(engine::CompleteTweens(box, true), 1);
  EXPECT_EQ(box.value, 1);
  EXPECT_TRUE(down.IsRunning());
  RunUntil(0.5, 0.25f);
  EXPECT_EQ(box.value, 0);
}

TEST_F(TweenTest, UpdateCallbackMayKillItsOwnTween) {
  Tween tween;
  int updates = 0;
  // The lambda holds the variable by reference, and the handle is assigned before any frame runs,
  // so Kill reaches this very tween. Without it there would be four updates in the one second.
  tween = TweenValue(box, 4, 1).OnUpdate([&] {
    if (++updates == 2) tween.Kill();
  });
  RunUntil(2, 0.25f);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(tween.IsRunning());
}

TEST_F(TweenTest, FailuresInGameCodeAreLoggedAndEndOnlyThatTween) {
  Tween broken = engine::To<float>(
      box, [] { return 0.0f; }, [](float) { throw std::runtime_error("no"); }, 1, 1);
  // The throwing callback comes after the last write, so the value still reaches 3. This tween
  // shares its target with the broken one and must outlive the failure of its setter.
  Tween fine = TweenValue(box, 3, 0.5f).OnComplete([] { throw std::runtime_error("callback broke"); });
  engine.RunFrame(0.25f);
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_TRUE(engine::Log::Contains("tween setter: no", engine::LogLevel::Error));
  engine.RunFrame(0.25f);
  EXPECT_EQ(box.value, 3);
  EXPECT_TRUE(engine::Log::Contains("tween OnComplete: callback broke", engine::LogLevel::Error));
}

// No time passes in a frame of 0 s, so both tweens have to end without waiting. NaN needs its own
// care, as every ordered comparison with it is false and a plain "elapsed >= duration" would never
// hold.
TEST_F(TweenTest, BadDurationEndsAtOnceWithALogLine) {
  TweenValue(box, 6, std::numeric_limits<float>::quiet_NaN());
  TweenValue(box, 6, -1);
  engine.RunFrame(0);
  EXPECT_EQ(box.value, 6);
  EXPECT_TRUE(engine::Log::Contains("ends at once", engine::LogLevel::Warning));
}

namespace {

// The handle is taken by value so that the coroutine keeps its own copy across the wait. The time
// is written whether the tween completed or died.
engine::Routine AwaitTween(Tween tween, double* resumedAt) {
  co_await tween.Wait();
  *resumedAt = engine::GameTime();
}

}  // namespace

TEST_F(TweenTest, RoutinesAwaitCompletionOrDeath) {
  // The routines run on an object of their own, so destroying the doomed one ends a tween but not
  // the routine waiting for it.
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  auto& doomed = engine::CreateObject("Doomed").AddComponent<Box>();
  double completed = -1, died = -1;
  host.StartRoutine(AwaitTween(TweenValue(box, 1, 0.5f), &completed));
  host.StartRoutine(AwaitTween(TweenValue(doomed, 1, 5), &died));
  engine.RunFrame(0.25f);
  engine::Destroy(doomed.Object());
  RunUntil(1, 0.25f);
  // Both resume in the routine step after the end: the tween phase of 0.5
  // completes one, the end of that frame reaps the other's target.
  EXPECT_DOUBLE_EQ(completed, 0.75);
  EXPECT_DOUBLE_EQ(died, 0.75);
}

// The values live in locals; box is only the target the tweens are tied to. The colour's end is a
// bare brace list, from which no type can be deduced, so To is given its type there. The last
// frame is at 1.2, past the end, and the values must still match exactly.
TEST_F(TweenTest, AnyTweenableValue) {
  engine::Color color{0, 0, 0, 0};
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::To<engine::Color>(
      box, [&] { return color; }, [&](engine::Color c) { color = c; }, {1, 0.5f, 0.25f, 1}, 1)
      .SetEase(Ease::OutElastic);
  engine::To(
      box, [&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, engine::Vector2{1, 2}, 1);
  engine::To(
      box, [&] { return v3; }, [&](engine::Vector3 v) { v3 = v; }, engine::Vector3{1, 2, 3}, 1);
  engine.RunFrame(0.3f);
  EXPECT_LE(color.r, 1.0f);  // an overshooting ease keeps channels within 0..1
  RunUntil(1, 0.3f);
  EXPECT_EQ(color, (engine::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(v2, (engine::Vector2{1, 2}));
  EXPECT_EQ(v3, (engine::Vector3{1, 2, 3}));
}
