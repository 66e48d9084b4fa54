/*
 * Exercises the static helpers of game::Feature against a live engine: delayed actions, moves and
 * turns spread over frames, and small list and vector helpers. Each test builds its own engine
 * first and then advances game time by hand with RunFrame, so due times and step sizes are known
 * in advance. A failure inside a delayed action or a move does not reach the test as an exception;
 * it is counted in the engine's log.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "game/base/feature.h"

using engine::Engine;
using engine::Vector3;
using game::Feature;

namespace {

TEST(Feature, HostIsMadeOnceAndSurvivesSceneLoads) {
  Engine engine;
  // The empty source adds no objects to the loaded scene; comparing pointers then tells a host
  // carried over from one made anew.
  engine.Scenes().SetSource([](const std::string&, engine::Scene&) {});
  engine::SceneObject* host = Feature::gameObject();
  EXPECT_EQ(host->Name(), "Feature");
  ASSERT_TRUE(engine.Scenes().LoadScene("Scene"));
  engine.RunFrame(0);
  EXPECT_EQ(Feature::gameObject(), host);
  EXPECT_NE(Feature::_thiBehaviour(), nullptr);
}

TEST(Feature, InvokeTiming) {
  Engine engine;
  std::vector<double> ran;
  Feature::Invoke(0, [&] { ran.push_back(-1); });
  Feature::Invoke(-2, [&] { ran.push_back(-2); });
  EXPECT_EQ(ran.size(), 2u) << "0 and negative times run inside the call";

  ran.clear();
  engine.RunFrame(10.0f);
  // Due at 10.5: the frame ending at 10.3 is too early, the next ends at 10.6, and the action sees
  // that frame's time, not its due time.
  Feature::Invoke(0.5f, [&] { ran.push_back(engine::GameTime()); });
  engine.RunFrame(0.3f);
  EXPECT_TRUE(ran.empty());
  engine.RunFrame(0.3f);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_NEAR(ran[0], 10.6, 1e-5);
}

TEST(Feature, AFailingActionIsLoggedOnceAndOthersStillRun) {
  Engine engine;
  engine::Log::Clear();
  int ran = 0;
  Feature::Invoke(1, [&] { ++ran; });
  Feature::Invoke(1, [] { throw std::runtime_error("the cow is gone"); });
  Feature::Invoke(1, Feature::Action{});  // a missing action fails the same way
  Feature::Invoke(1, [&] { ++ran; });
  engine.RunFrame(1);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(engine::Log::ErrorCount(), 2);
  EXPECT_TRUE(engine::Log::Contains("the cow is gone"));
}

TEST(Feature, AStoppedActionNeverRuns) {
  Engine engine;
  bool ran = false;
  engine::RoutineHandle handle = Feature::Invoke(1, [&] { ran = true; });
  Feature::_thiBehaviour()->StopRoutine(handle);
  Feature::Invoke(1, [&] { ran = true; });
  Feature::StopAllInvokes();
  engine.RunFrame(2);
  EXPECT_FALSE(ran);
}

TEST(Feature, ADeadReferenceFailsOnlyThatAction) {
  Engine engine;
  engine::Log::Clear();
  auto& doomed = engine::CreateObject("Balloon");
  engine::Ref<engine::SceneObject> ref(doomed);
  bool other = false;
  // The Ref outlives its object: when the action runs at 1 s the target is gone, and using the Ref
  // fails with an error that still names Balloon.
  Feature::Invoke(1, [ref] { ref->SetActive(false); });
  Feature::Invoke(1, [&] { other = true; });
  engine::Destroy(doomed);
  engine.RunFrame(0.5f);  // reaped at the end of this frame
  engine.RunFrame(0.5f);
  EXPECT_TRUE(other);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  EXPECT_TRUE(engine::Log::Contains("Balloon"));
}

TEST(Feature, MoveTowardsArrivesBeforeItCallsTheAction) {
  Engine engine;
  engine.RunFrame(0.05f);  // the frame duration the first step sees
  auto& object = engine::CreateObject("Mover");
  int called = 0;
  Feature::MoveTowardsTo(&object.GetTransform(), {1, 0, 0}, 10, [&] { ++called; });
  // The call itself takes the first step, 10 * 0.05 = 0.5, with the duration of the frame before
  // it. The next frame reaches 1, and the action waits for the frame after that.
  EXPECT_NEAR(object.GetTransform().Position().x, 0.5f, 1e-6);
  engine.RunFrame(0.05f);
  EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 1);
  EXPECT_EQ(called, 0);
  engine.RunFrame(0.05f);
  EXPECT_EQ(called, 1);

  Feature::MoveTowardsTo(&object.GetTransform(), {1, 0, 0}, 10, [&] { ++called; });
  EXPECT_EQ(called, 2) << "already there: the action runs inside the call";
}

TEST(Feature, LocalMoveOfADestroyedTransformLogsAndSkipsTheAction) {
  Engine engine;
  engine.RunFrame(0.05f);
  engine::Log::Clear();
  auto& object = engine::CreateObject("Mover");
  bool called = false;
  Feature::LocalyMoveTowardsTo(&object.GetTransform(), {5, 0, 0}, 1, [&] { called = true; });
  engine::Destroy(object);
  engine.RunFrame(0.05f);
  engine.RunFrame(0.05f);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

TEST(Feature, LerpComparesDeltaWithTheSquaredDistance) {
  Engine engine;
  engine.RunFrame(0.1f);
  auto& object = engine::CreateObject("Lerper");
  bool done = false;
  Feature::LerpTo(&object.GetTransform(), {1, 0, 0}, 5, 0.01f, [&] { done = true; });
  int frames = 0;
  // The limit turns a lerp that never ends into a failed assertion rather than a hang.
  while (!done && frames < 100) {
    engine.RunFrame(0.1f);
    ++frames;
  }
  ASSERT_TRUE(done);
  // At a distance of 0.1 the square is 0.01, the tolerance passed in, so the lerp ends about there
  // and leaves the object short of its target.
  float remaining = 1 - object.GetTransform().Position().x;
  EXPECT_LE(remaining, 0.1f);
  EXPECT_GT(remaining, 0.01f) << "a tolerance of 0.1 units, not 0.01";
}

TEST(Feature, NormolizeStopsAtTheTargetRotation) {
  Engine engine;
  engine.RunFrame(0.1f);
  auto& object = engine::CreateObject("Turner");
  Feature::Normolize(&object.GetTransform(), {0, 0, 90}, 100);
  // Two seconds of frames: the angle must still be 90 at their end, and the empty routine count
  // shows that the turn finished instead of idling at its target.
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.1f);
  EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Feature, LookAt2DFlipsTowardARightTarget) {
  Engine engine;
  auto& object = engine::CreateObject("Looker");
  object.GetTransform().SetLocalScale({2, 3, 1});
  Feature::LookAt2D(object.GetTransform(), {-5, 0, 0});
  EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 3, 1}));
  // Toward a target on the right the x scale is negated from whatever it was, so the next such
  // call turns -2 back into 2; z becomes 0.
  Feature::LookAt2D(object.GetTransform(), {5, 0, 0});
  EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{-2, 3, 0}));
  Feature::LookAt2D(object.GetTransform(), {5, 1, 0});
  EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 3, 0}));
  engine::Quaternion r = object.GetTransform().Rotation();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 0);
}

TEST(Feature, ListHelpers) {
  Engine engine;
  // Distinct drops from the first list the values found in the second; repeats among the rest are
  // kept, as {1, 1} shows.
  EXPECT_EQ(Feature::Distinct<int>({1, 2, 2, 3}, {2}), (std::vector<int>{1, 3}));
  EXPECT_EQ(Feature::Distinct<int>({1, 1}, {}), (std::vector<int>{1, 1}));
  EXPECT_EQ(Feature::Some<int>({7}), 7);
  engine::Log::Clear();
  EXPECT_EQ(Feature::Some<int>({}), 0);
  EXPECT_TRUE(engine::Log::Contains("Empty"));

  std::vector<int> none, one{4};
  Feature::Shuffle(none);
  Feature::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{4});
  EXPECT_EQ(Feature::Mask({1, 2, 3}, 2, 0, -1), (Vector3{2, 0, -3}));
  EXPECT_TRUE(engine.Scenes().ActiveScene().FindByPathSuffix("Feature") == nullptr)
      << "list helpers need no host object";
}

TEST(Feature, ShuffleDealsEveryOrderAlike) {
  Engine engine;
  std::map<std::vector<int>, int> orders;
  constexpr int kShuffles = 600;
  for (int i = 0; i < kShuffles; ++i) {
    std::vector<int> cards{1, 2, 3};
    Feature::Shuffle(cards);
    ++orders[cards];
  }
  ASSERT_EQ(orders.size(), 6u) << "each of the six orders comes, the first one too";
  for (const auto& [order, count] : orders) {
    // 600 deals over six orders average 100 each with a standard deviation near 9, so bounds of 50
    // and 200 seldom fail by chance yet catch a lopsided shuffle.
    EXPECT_GT(count, kShuffles / 6 / 2);
    EXPECT_LT(count, kShuffles / 6 * 2);
  }
}

}  // namespace
