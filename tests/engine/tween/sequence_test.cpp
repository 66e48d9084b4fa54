/*
 * Plays tweens strung together in a sequence and checks values, callbacks and run state after
 * frames of known length. Parts start one after another, or together when joined, and the sequence
 * completes after its last part. Completing or killing by a target acts on the whole sequence that
 * holds it, while a destroyed target costs only its own parts unless no target is left.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using test::Box;
using test::TweenTest;
using test::TweenValue;

namespace {

// With linear easing a value is simply the share of time gone by, so expected numbers can be
// worked out by hand.
Tween Linear(Box& box, float end, float seconds) { return TweenValue(box, end, seconds).SetEase(Ease::Linear); }

}  // namespace

TEST_F(TweenTest, SequencePartsFollowEachOtherOnOneClock) {
  std::vector<std::string> calls;
  Sequence jump = engine::MakeSequence()
                      .Append(Linear(box, 1, 0.5f).OnComplete([&] { calls.push_back("up"); }))
                      .Append(Linear(box, 0, 0.5f).OnComplete([&] { calls.push_back("down"); }))
                      .OnComplete([&] { calls.push_back("jump"); });
  // "engine." is the fixture's object and "engine::" the namespace; both can share the name, as a
  // variable is ignored in front of "::".
  engine.RunFrame(0.3f);
  EXPECT_FLOAT_EQ(box.value, 0.6f);
  engine.RunFrame(0.3f);  // 0.1 s into the second part: the first part's end carries over
  // The second part sets out from the 1 that the first one reached: 1 - 0.1 / 0.5 = 0.8.
  EXPECT_FLOAT_EQ(box.value, 0.8f);
  EXPECT_EQ((std::vector<std::string>{"up"}), calls);
  engine.RunFrame(0.3f);
  EXPECT_TRUE(jump.IsRunning());
  engine.RunFrame(0.1f);
  EXPECT_EQ(box.value, 0);
  // The last part's callback comes before that of the sequence, though both fall in the same
  // frame.
  EXPECT_EQ((std::vector<std::string>{"up", "down", "jump"}), calls);
  EXPECT_TRUE(jump.IsComplete());
}

TEST_F(TweenTest, JoinRunsWithThePreviousPartAndIntervalsWait) {
  auto& other = engine::CreateObject("Other").AddComponent<Box>();
  double done = -1;
  // The joined tween starts at 0 with the first part and lasts until 1 s. The interval waits for
  // that longer one and ends at 1.5 s, and the last part ends at 2 s.
  engine::MakeSequence()
      .Append(Linear(box, 1, 0.5f))
      .Join(Linear(other, 2, 1))
      .AppendInterval(0.5f)
      .Append(Linear(box, 3, 0.5f))
      .OnComplete([&] { done = engine::GameTime(); });
  RunUntil(0.5, 0.25f);
  EXPECT_EQ(box.value, 1);
  EXPECT_FLOAT_EQ(other.value, 1);
  RunUntil(1.5, 0.25f);
  EXPECT_EQ(other.value, 2);
  EXPECT_EQ(box.value, 1);
  RunUntil(2, 0.25f);
  EXPECT_EQ(box.value, 3);
  EXPECT_DOUBLE_EQ(done, 2);
}

TEST_F(TweenTest, APartsTargetCompletesOrKillsTheWholeSequence) {
  auto& other = engine::CreateObject("Other").AddComponent<Box>();
  bool done = false;
  Tween first = Linear(box, 1, 0.5f);
  Tween second = Linear(other, 4, 0.5f);
  Sequence sequence = engine::MakeSequence().Append(first).Append(second).OnComplete([&] { done = true; });
  engine.RunFrame(0.25f);
  // "other" belongs to the second part, which has not begun, yet the first part is brought to its
  // end too. The result of 1 counts the sequence once, not its two parts.
  EXPECT_EQ(engine::CompleteTweens(other, true), 1);
  EXPECT_EQ(box.value, 1);
  EXPECT_EQ(other.value, 4);
  EXPECT_TRUE(done);
  EXPECT_TRUE(second.IsComplete());

  Tween third = Linear(box, 5, 1);
  Sequence killed = engine::MakeSequence().Append(third);
  engine.RunFrame(0.25f);
  EXPECT_EQ(engine::KillTweens(box), 1);
  EXPECT_FALSE(killed.IsRunning());
  EXPECT_FALSE(third.IsRunning());
}

TEST_F(TweenTest, APartWhoseTargetDiesIsSkipped) {
  auto& doomed = engine::CreateObject("Doomed").AddComponent<Box>();
  bool done = false;
  engine::MakeSequence().Append(Linear(doomed, 1, 0.5f)).Append(Linear(box, 2, 0.5f)).OnComplete([&] { done = true; });
  // The target goes before its part has started. By 1 s, the two lengths together, the other part
  // has run and the sequence still completes.
  engine::Destroy(doomed.Object());
  RunUntil(1, 0.25f);
  EXPECT_EQ(box.value, 2);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, ASequenceWhoseEveryTargetDiesEndsWithoutItsCompletion) {
  bool done = false;
  Sequence sequence =
      engine::MakeSequence().Append(Linear(box, 1, 0.5f)).Append(Linear(box, 2, 0.5f)).OnComplete([&] { done = true; });
  engine.RunFrame(0.25f);
  // Both parts lose their target here, so nothing is left to play: the sequence stops and its
  // callback stays silent.
  engine::Destroy(box.Object());
  RunUntil(2, 0.25f);
  EXPECT_FALSE(sequence.IsRunning());
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, PartsThatAlreadyRanAreRefused) {
  Tween running = Linear(box, 1, 1);
  engine.RunFrame(0.25f);
  // A tween that is already running cannot be taken in. It plays on alone, and the sequence, left
  // without parts, still completes.
  Sequence sequence = engine::MakeSequence().Append(running);
  EXPECT_TRUE(engine::Log::Contains("already started", engine::LogLevel::Warning));
  RunUntil(1, 0.25f);
  EXPECT_EQ(box.value, 1);  // it went on by itself
  EXPECT_TRUE(sequence.IsComplete());
}
