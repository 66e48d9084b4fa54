/*
 * Follows components through their hooks by way of a spy that writes each hook to a journal and
 * counts its updates. Awake and OnEnable run inside the call that brings a component on, Start and
 * Update run in frames, and a destroyed object lives until the end of the frame. The tests
 * therefore step the engine by hand and check between the steps.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/spy_component.h"

using engine::Engine;
using test::Spy;

namespace {

using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInEngineOrder) {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  auto& object = engine::CreateObject("Hero");
  auto& spy = object.AddComponent<Spy>(&journal);
  EXPECT_EQ(journal, (Journal{"spy.Awake", "spy.OnEnable"}));
  // A frame of zero length still counts as a full one: the spy is updated in it, so two frames
  // give two updates but a single Start.
  engine.RunFrame(0);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal.back(), "spy.Start");
  EXPECT_EQ(spy.updates, 2);
  engine::Destroy(object);
  EXPECT_EQ(journal.back(), "spy.Start") << "destruction waits for the end of the frame";
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (Journal{"spy.Awake", "spy.OnEnable", "spy.Start", "spy.OnDisable", "spy.OnDestroy"}));
}

TEST(Lifecycle, ActivityFollowsTheHierarchy) {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  auto& parent = engine::CreateObject("Parent");
  auto& child = engine::CreateObject("Child");
  child.SetParent(&parent);
  child.AddComponent<Spy>(&journal, "child");

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  // No hook runs here, since the child is already off through its parent. Nor does one run when
  // the parent returns, because the child's own flag is now off; only the last call gives the
  // second OnEnable.
  child.SetActive(false);
  parent.SetActive(true);  // the child stays inactive by itself
  child.SetActive(true);
  EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST(Lifecycle, AwakeWaitsForAnInactiveObjectToBeActivated) {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  auto& object = engine::CreateObject("Sleeper");
  // Must come before AddComponent, which on an active object would run Awake at once.
  object.SetActive(false);
  auto& spy = object.AddComponent<Spy>(&journal);
  engine.RunFrame(0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(spy.updates, 0);
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"spy.Awake", "spy.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsObject) {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  auto& spy = engine::CreateObject("A").AddComponent<Spy>(&journal);
  engine.RunFrame(0);
  spy.SetEnabled(false);
  engine.RunFrame(0.1f);
  EXPECT_EQ(spy.updates, 1);
  EXPECT_EQ(journal.back(), "spy.OnDisable");
}

TEST(Lifecycle, AnExceptionInAHookIsLoggedAndEndsOnlyThatCall) {
  Engine engine;
  engine::Log::Clear();
  auto& failing = engine::CreateObject("Bad").AddComponent<Spy>();
  auto& healthy = engine::CreateObject("Good").AddComponent<Spy>();
  // The spy throws in both frames and is still called in the second, so a failing hook does not
  // disable its component. That makes two errors, one for each throw, and the other spy misses
  // nothing.
  failing.throwInUpdate = true;
  engine.RunFrame(0);
  engine.RunFrame(0.1f);
  EXPECT_EQ(healthy.updates, 2);
  EXPECT_EQ(failing.updates, 2);
  EXPECT_EQ(engine::Log::ErrorCount(), 2);
  EXPECT_TRUE(engine::Log::Contains("spy failed", engine::LogLevel::Error));
}

TEST(Lifecycle, RefTestsFalseOnceTheObjectIsReaped) {
  Engine engine;
  auto& object = engine::CreateObject("Short-lived");
  engine::Ref<engine::SceneObject> ref(object);
  engine::Ref<engine::Transform> transform(object.GetTransform());
  engine::Destroy(object);
  // Destroy only marks the object, so the reference holds until the frame has ended. From then on
  // the plain reference object must not be used, while the Ref tests false and throws an error
  // that still carries the name.
  EXPECT_TRUE(ref);
  engine.RunFrame(0);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transform);
  EXPECT_THROW(ref->Name(), engine::MissingObject);
  try {
    ref.Get();
  } catch (const engine::MissingObject& e) {
    EXPECT_NE(std::string(e.what()).find("Short-lived"), std::string::npos);
  }
}

TEST(Lifecycle, DestroyingAParentTakesTheChildrenAlong) {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  auto& parent = engine::CreateObject("Parent");
  auto& child = engine::CreateObject("Child");
  child.SetParent(&parent);
  child.AddComponent<Spy>(&journal, "child");
  engine::Ref<engine::SceneObject> childRef(child);
  // The child is now due twice, by itself and through its parent, and must still be taken down
  // cleanly in the one frame.
  engine::Destroy(child);
  engine::Destroy(parent);
  engine.RunFrame(0);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 0u);
}

TEST(Lifecycle, ComponentsAddedDuringAFrameStartInTheNext) {
  struct Adder : engine::Component {
    Spy* added = nullptr;
    void Update() override {
      // The guard keeps it to one spy. Without it the second frame would add another and point
      // added at that one, whose count is still 0.
      if (!added) added = &Object().AddComponent<Spy>();
    }
  };
  Engine engine;
  auto& adder = engine::CreateObject("A").AddComponent<Adder>();
  engine.RunFrame(0);
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->updates, 0);
  engine.RunFrame(0.1f);
  EXPECT_EQ(adder.added->updates, 1);
}

}  // namespace
