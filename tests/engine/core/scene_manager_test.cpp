/*
 * Checks how scenes replace one another, both at once and in the background. A source function
 * stands in for scene files: the manager calls it with a name and an empty scene to fill, and a
 * throw from it means the load failed. Background loads move on only as frames are run, so the
 * cases step the engine and read the load's progress between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/spy_component.h"

using engine::Engine;

namespace {

// Throws before it creates anything. For other names it makes one root, such as "FirstRoot" for
// "First".
void SimpleSource(const std::string& name, engine::Scene& into) {
  if (name == "Broken") throw std::runtime_error("Broken.json: unknown component 'Nope'");
  into.CreateObject(name + "Root").AddComponent<test::Spy>();
}

TEST(SceneManager, LoadReplacesTheSceneButKeepsPersistentObjects) {
  Engine engine;
  engine.Scenes().SetSource(SimpleSource);
  ASSERT_TRUE(engine.Scenes().LoadScene("First"));
  auto& keeper = engine::CreateObject("Feature");
  engine::DontDestroyOnLoad(keeper);
  // Held through a Ref, which turns false once its object is gone; a plain reference would dangle
  // after the next load.
  engine::Ref<engine::SceneObject> firstRoot(engine.Scenes().ActiveScene().Root(0));
  ASSERT_TRUE(engine.Scenes().LoadScene("Scene"));
  engine.RunFrame(0);
  EXPECT_FALSE(firstRoot);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Scene");
  EXPECT_EQ(engine.Scenes().PersistentScene().RootCount(), 1u);
  EXPECT_TRUE(keeper.IsAlive());
}

TEST(SceneManager, ABrokenSceneIsLoggedAndTheOldOneStays) {
  Engine engine;
  engine::Log::Clear();
  engine.Scenes().SetSource(SimpleSource);
  ASSERT_TRUE(engine.Scenes().LoadScene("First"));
  EXPECT_FALSE(engine.Scenes().LoadScene("Broken"));
  engine.RunFrame(0);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "First");
  EXPECT_TRUE(engine::Log::Contains("unknown component 'Nope'", engine::LogLevel::Error));
}

TEST(SceneManager, BackgroundLoadWaitsForItsRelease) {
  Engine engine;
  engine.Scenes().SetSource(SimpleSource);
  engine.RunFrame(0);
  auto load = engine.Scenes().LoadSceneAsync("Scene");
  load->allowSceneActivation = false;
  EXPECT_EQ(engine.Scenes().LoadSceneAsync("Scene"), load) << "one pending load per scene name";
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  // With activation held back, progress rests at 0.9 however many frames pass, and the new scene
  // isn't active yet.
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  load->allowSceneActivation = true;
  engine.RunFrame(0.1f);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Scene");
}

TEST(SceneManager, BackgroundLoadWaitsForTheFilesToArrive) {
  Engine engine;
  engine.Scenes().SetSource(SimpleSource);
  bool arrived = false;
  // Captures the flag by reference, so setting it further down is seen by the next frame.
  engine.Scenes().SetArrived([&] { return arrived; });
  engine.RunFrame(0);
  auto load = engine.Scenes().LoadSceneAsync("Scene");
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.1f);
  // Progress stays at 0 here, unlike the 0.9 of a load that only waits for its release.
  EXPECT_FLOAT_EQ(load->progress, 0);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "");
  arrived = true;
  engine.RunFrame(0.1f);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Scene");
}

}  // namespace
