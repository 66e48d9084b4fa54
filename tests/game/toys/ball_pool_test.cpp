/*
 * Drops balls from a pool in simulated frames and checks when and where they come into play, how
 * they are parked again and what they do on contact. MakePool builds a pool with its settings in
 * place; Play makes the scheduled DropBalls calls, steps the clock and notes a ball when its
 * in-use flag turns true. Tests with gravity 0 look at the schedule alone; those with gravity 1
 * let balls fall onto the ground, through characters or out of the view.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/toys/ball.h"
#include "game/toys/ball_pool.h"
#include "toys_fixture.h"

namespace test {
namespace {

using game::Ball;
using game::BallPool;

struct Drop {
  double time;
  float x;
  bool operator==(const Drop& o) const { return std::fabs(time - o.time) < 1e-3 && x == o.x; }
};

std::ostream& operator<<(std::ostream& out, const Drop& d) { return out << "(" << d.time << ", " << d.x << ")"; }

class BallPoolTest : public ToysTest {
 protected:
  /// A pool of `count` balls, each copied from a template of scale 2 with a
  /// circle collider and a rigid body of the given gravity scale.
  BallPool& MakePool(int count, float generateTime = 0.5f, std::vector<float> sides = {-2, 2}, float gravity = 0) {
    engine::SceneObject& object = engine::CreateObject("Pool");
    // Held so that the fields are filled in before the pool starts and checks them. It builds its
    // balls on release, and tests read BallInUse without running a frame.
    engine.HoldLifecycle();
    pool = &object.AddComponent<BallPool>();
    pool->Count = count;
    pool->GenerateTime = generateTime;
    pool->SidesX = std::move(sides);
    // With the default gravity of 0 a dropped ball hangs where it came in and stays in use, so the
    // supply of free balls only shrinks.
    pool->BallTemplate =
        game::ObjectTemplate(nlohmann::json{{"name", "Ball"},
                                            {"transform", {{"scale", {2, 2, 1}}}},
                                            {"components",
                                             {{{"kind", "SpriteRenderer"}},
                                              {{"kind", "CircleCollider2D"}, {"fields", {{"radius", 0.3}}}},
                                              {{"kind", "Rigidbody2D"}, {"fields", {{"gravityScale", gravity}}}},
                                              {{"kind", "Ball"}, {"fields", {{"Time", 0.2}}}}}}});
    engine.ReleaseLifecycle();
    return *pool;
  }
  Ball& BallAt(size_t i) const { return *pool->BallInUse.at(i).first; }
  size_t InUse() const {
    size_t n = 0;
    for (const auto& [ball, inUse] : pool->BallInUse) n += inUse;
    return n;
  }
  /// Runs 0.1 s frames until `until`, making the calls when their time comes,
  /// and notes every ball that comes into play.
  std::vector<Drop> Play(std::vector<std::pair<double, int>> calls, double until) {
    std::vector<Drop> drops;
    // Starts with no ball in play: one already in use when Play is called would be noted as a drop
    // after the first frame.
    std::vector<bool> was(pool->BallInUse.size(), false);
    size_t next = 0;
    // The end is a time on the game clock, not a duration. The small margin keeps rounding in the
    // summed steps from adding a frame.
    while (engine::GameTime() < until - 1e-6) {
      // The calls must be sorted by time, as next only moves forward. They are made before the
      // frame, so one listed for 0.7 starts counting at 0.7 and, with a GenerateTime of 0.5, its
      // first ball comes at 1.2.
      while (next < calls.size() && calls[next].first <= engine::GameTime() + 1e-6)
        pool->DropBalls(calls[next++].second);
      engine.RunFrame(0.1f);
      for (size_t i = 0; i < was.size(); ++i) {
        bool now = pool->BallInUse[i].second;
        if (now && !was[i]) drops.push_back({engine::GameTime(), BallAt(i).Rigidbody()->Position().x});
        was[i] = now;
      }
    }
    return drops;
  }

  // Points to the pool made last; BallAt, InUse and Play work on that one, so a test with two
  // pools keeps the first by reference.
  BallPool* pool = nullptr;
};

TEST_F(BallPoolTest, TheBallsWaitParkedAtTwentyTwenty) {
  MakePool(3);
  ASSERT_EQ(pool->BallInUse.size(), 3u);
  for (const auto& [ball, inUse] : pool->BallInUse) {
    EXPECT_FALSE(inUse);
    EXPECT_EQ(ball->Object().Parent(), &pool->Object());
    EXPECT_EQ(ball->Rigidbody()->Position(), (engine::Vector2{20, 20}));
    EXPECT_TRUE(ball->Rigidbody()->IsKinematic());
    EXPECT_EQ(ball->Scale(), (engine::Vector3{2, 2, 1}));
  }
}

struct DropCase {
  const char* what;
  std::vector<std::pair<double, int>> calls;  // (game time, DropBalls argument)
  std::vector<double> dropTimes;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.what; }

class BallPoolDropTest : public BallPoolTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BallPoolDropTest, DropsOnSchedule) {
  MakePool(8);
  std::vector<Drop> drops = Play(GetParam().calls, 3.5);
  std::vector<Drop> expected;
  float x = -2;
  for (double t : GetParam().dropTimes) {
    expected.push_back({t, x});
    x = -x;  // the columns alternate from ball to ball
  }
  EXPECT_EQ(drops, expected);
}

// The times show one timer per call and a shared count of balls still to drop, which a new call
// overwrites. In the last case one ball is out when 5 is set at 0.7; then the first timer (1.0,
// 1.5, 2.0) and the second (1.2, 1.7) use up the five together. A call with 0 at 0.7 leaves
// nothing for the turn at 1.0.
INSTANTIATE_TEST_SUITE_P(
    Schedules, BallPoolDropTest,
    ::testing::Values(DropCase{"three", {{0, 3}}, {0.5, 1.0, 1.5}}, DropCase{"one", {{0, 1}}, {0.5}},
                      DropCase{"stopped by 0", {{0, 3}, {0.7, 0}}, {0.5}},
                      DropCase{"two interleaved", {{0, 3}, {0.7, 5}}, {0.5, 1.0, 1.2, 1.5, 1.7, 2.0}}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

TEST_F(BallPoolTest, ABallDropsJustAboveTheView) {
  MakePool(1);
  Play({{0, 1}}, 0.5);
  engine::Rigidbody2D& body = *BallAt(0).Rigidbody();
  EXPECT_FLOAT_EQ(body.Position().y, 6.4f + 0.8f);
  EXPECT_FALSE(body.IsKinematic());
}

TEST_F(BallPoolTest, NoFreeBallDropsNothing) {
  MakePool(4);
  // Turns come every 0.5 s up to 3.0, but the fifth and sixth, at 2.5 and 3.0, find no free ball
  // and pass without a drop.
  std::vector<Drop> drops = Play({{0, 6}}, 3.5);
  EXPECT_EQ(drops.size(), 4u);
  EXPECT_EQ(InUse(), 4u);
}

TEST_F(BallPoolTest, ABallThatLeavesTheViewIsParkedAgain) {
  MakePool(2, 0.5f, {-2, 2}, 1);
  Play({{0, 1}}, 0.6);
  EXPECT_EQ(InUse(), 1u);
  Run(2.5);  // it falls through the view and out at the bottom
  EXPECT_EQ(InUse(), 0u);
  EXPECT_EQ(BallAt(0).Rigidbody()->Position(), (engine::Vector2{20, 20}));
  EXPECT_TRUE(BallAt(0).Rigidbody()->IsKinematic());
}

TEST_F(BallPoolTest, ABallOfAnotherPoolIsIgnored) {
  BallPool& other = MakePool(1);
  MakePool(1);
  other.DropBalls(1);
  Play({{0, 1}}, 0.6);
  Ball::OnInvisible.Raise(BallAt(0));  // heard by both pools; only its own parks it
  EXPECT_FALSE(pool->BallInUse[0].second);
  EXPECT_TRUE(other.BallInUse[0].second);
}

TEST_F(BallPoolTest, DeactivatingStopsTheDropsAndReactivatingParksEveryBall) {
  MakePool(3);
  Play({{0, 2}}, 0.6);
  // Differs from the template's scale of 2, so the check below shows that reactivating puts back
  // the scale the ball remembers.
  BallAt(0).GetTransform().SetLocalScale({5, 5, 5});
  pool->Object().SetActive(false);
  Run(1);
  pool->Object().SetActive(true);
  EXPECT_EQ(InUse(), 0u);
  for (const auto& [ball, inUse] : pool->BallInUse) {
    EXPECT_EQ(ball->Rigidbody()->Position(), (engine::Vector2{20, 20}));
    EXPECT_EQ(ball->GetTransform().LocalScale(), ball->Scale());
  }
  EXPECT_TRUE(Play({}, 3).empty()) << "the drop schedule is gone";
}

TEST_F(BallPoolTest, LandingSquashesOnceAtATime) {
  engine::SceneObject& ground = engine::CreateObject("Ground");
  ground.SetTag("Ground");
  ground.GetTransform().SetPosition({0, -5, 0});
  ground.AddComponent<engine::BoxCollider2D>();
  MakePool(1, 0.5f, {0, 0}, 1);
  Play({{0, 1}}, 0.5);
  Ball& ball = BallAt(0);
  for (int frame = 0; frame < 300 && ball.GetTransform().LocalScale().x == 2; ++frame) engine.RunFrame(1.0f / 60);
  ASSERT_NE(ball.GetTransform().LocalScale().x, 2) << "the ball never landed";
  // A second contact while squashing (a bounce) starts nothing.
  const engine::Collision2D again{*ground.GetComponent<engine::Collider2D>(), ground, "Ground"};
  std::vector<float> widths;
  for (int frame = 0; frame < 36; ++frame) {
    // Comes after 12 frames, 0.2 s into the squash. Had it started a new one of 0.4 s, the ball
    // would still be out of shape at widths[26], 0.45 s in.
    if (frame == 12) ball.OnCollisionEnter2D(again);
    engine.RunFrame(1.0f / 60);
    widths.push_back(ball.GetTransform().LocalScale().x);
  }
  EXPECT_NEAR(*std::max_element(widths.begin(), widths.end()), 2 * 1.2f, 0.1f) << "squashed to 1.2 times its width";
  EXPECT_NEAR(*std::min_element(widths.begin(), widths.end()), 2 * 0.9f, 0.1f) << "then stretched";
  EXPECT_FLOAT_EQ(widths[26], 2) << "back to its start scale 0.4 s after landing";
  EXPECT_FLOAT_EQ(widths.back(), 2);
}

TEST_F(BallPoolTest, AFallingBallSetsOffTheCharacterItPassesThrough) {
  std::vector<engine::SkeletalAnimation*> characters;
  for (bool withCharacter : {true, false}) {
    engine::SceneObject& zone = engine::CreateObject(withCharacter ? "Character" : "Cloud");
    zone.GetTransform().SetPosition({withCharacter ? -2.0f : 2.0f, 0, 0});
    zone.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    if (withCharacter)
      characters.push_back(&zone.AddComponent<engine::SkeletalAnimation>(HatData("hat"), "idle", true));
  }
  MakePool(2, 0.5f, {-2, 2}, 1);
  Play({{0, 2}}, 2.5);
  // The zone began with a looping "idle", so a track that is "aidl" and doesn't loop was started
  // by the ball.
  engine::TrackEntry* playing = characters[0]->AnimationState().GetCurrent(0);
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->Animation().name, "aidl");
  EXPECT_FALSE(playing->Loop());
  EXPECT_EQ(engine::Log::ErrorCount(), 0) << "a trigger without a character is left alone";
}

TEST_F(BallPoolTest, BadSettingsAreRefusedWhenTheSceneLoads) {
  struct Case {
    float generateTime;
    std::vector<float> sides;
    const char* field;
  };
  for (const Case& c : {Case{0, {-2, 2}, "GenerateTime"}, Case{0.5f, {1}, "SidesX"}}) {
    // Both cases name their object Pool, so a message left by the first could let the second pass.
    engine::Log::Clear();
    MakePool(2, c.generateTime, c.sides);
    EXPECT_TRUE(engine::Log::Contains(c.field, engine::LogLevel::Error)) << c.field;
    EXPECT_TRUE(engine::Log::Contains("Pool", engine::LogLevel::Error)) << c.field;
    EXPECT_TRUE(pool->BallInUse.empty());
    pool->DropBalls(2);
    EXPECT_TRUE(Play({}, engine::GameTime() + 2).empty());
  }
}

}  // namespace
}  // namespace test
