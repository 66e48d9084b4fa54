/*
 * Builds objects with an Animator from scene JSON and checks that the controller named in the
 * fields is loaded from the resource root and played at the given speed. The controller files are
 * written to a temporary folder, which becomes the resource root, and the kinds are registered
 * before a scene is built. Failed loads are then checked through the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_kinds.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/scene_file.h"
#include "engine/platform/resources.h"
#include "support/temp_folder.h"  // the platform tests' temporary folder

TEST(AnimKinds, AnAnimatorReadsItsControllerAndSpeedFromASceneFile) {
  test::TempFolder root;
  root.Write("anim/wiggle.json", R"({"default": "A", "states": {"A": {"tracks": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 0]}]}]}}})");
  root.Write("anim/broken.json", "{ not json");
  engine::SetResourceRoot(root.Path());
  engine::RegisterAnimKinds();
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().ActiveScene();

  engine::BuildSceneFromJson(nlohmann::json::parse(R"({"objects": [{"name": "Arrows", "components": [
      {"kind": "Animator", "fields": {"controller": "anim/wiggle", "speed": 0.5}}]}]})"),
                             scene, "test.json");
  engine::SceneObject& arrows = scene.Root(0);
  ASSERT_NE(arrows.GetComponent<engine::Animator>()->Controller(), nullptr);
  // The first frame shows the state's pose at time 0 whatever its length, so it is spent on 0 s.
  // The next one plays 1 s at speed 0.5, which is halfway from x 0 to x 4.
  engine.RunFrame(0);
  engine.RunFrame(1);
  EXPECT_FLOAT_EQ(arrows.GetTransform().LocalPosition().x, 2);

  // A missing or broken controller leaves its object still, with one line.
  engine::Log::Clear();
  engine::BuildSceneFromJson(nlohmann::json::parse(R"({"objects": [{"name": "Still", "components": [
      {"kind": "Animator", "fields": {"controller": "anim/missing"}}]}]})"),
                             scene, "test.json");
  // The second build adds to the same scene, so "Still" is root 1, after "Arrows".
  EXPECT_EQ(scene.Root(1).GetComponent<engine::Animator>()->Controller(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("no animator 'anim/missing'", engine::LogLevel::Warning));
  EXPECT_EQ(engine::Log::Entries().size(), 1u);
  engine.RunFrame(1);
  EXPECT_EQ(engine::AssetLoader<engine::AnimatorController>::Load("anim/broken"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("broken.json: not valid JSON", engine::LogLevel::Warning));
}
