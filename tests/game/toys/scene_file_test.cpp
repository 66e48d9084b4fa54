/*
 * Builds a scene from inline JSON and checks that game components receive their fields, both by
 * reading values back and by running frames to see them act. A path string in a field has to lead
 * to an object of the same document, and a nested template has to yield pool members with their
 * own components.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/scene_file.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/toys/ball.h"
#include "game/toys/ball_pool.h"
#include "game/toys/clouds_animaton.h"
#include "toys_fixture.h"

namespace test {
namespace {

using SceneFileTest = ToysTest;

TEST_F(SceneFileTest, TheToysReadTheirFields) {
  const nlohmann::json document = nlohmann::json::parse(R"({"objects": [
    {"name": "Sky", "children": [{"name": "Cloud", "transform": {"position": [1, 2, 0]}}],
     "components": [{"kind": "CloudsAnimaton", "fields": {
       "Clouds": [{"ObjTransform": "Sky/Cloud", "Speed": 1.5}], "XExtends": 4, "YExtends": 1, "Mode": "Left"}}]},
    {"name": "Pool", "components": [{"kind": "BallPool", "fields": {
      "Count": 2, "GenerateTime": 0.5, "SidesX": [-1, 1],
      "BallTemplate": {"name": "Ball", "components": [
        {"kind": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"kind": "Ball", "fields": {"Time": 0.25}}]}}}]}]})");
  engine::BuildSceneFromJson(document, engine.Scenes().ActiveScene(), "Scene.json");
  engine::Scene& scene = engine.Scenes().ActiveScene();

  auto& clouds = *scene.FindByPathSuffix("Sky")->GetComponent<game::CloudsAnimaton>();
  ASSERT_EQ(clouds.Clouds.size(), 1u);
  EXPECT_FLOAT_EQ(clouds.Clouds[0].Speed, 1.5f);
  EXPECT_EQ(clouds.Mode, game::CloudsAnimaton::MoveMode::Left);
  // Ten frames of 0.1 s at speed 1.5 take the cloud left from x = 1 to -0.5, which also shows that
  // "Sky/Cloud" reached the child. The tolerance absorbs float error summed over the frames.
  Run(1);
  EXPECT_NEAR(scene.FindByPathSuffix("Sky/Cloud")->GetTransform().LocalPosition().x, 1 - 1.5f, 1e-4);

  auto& pool = *scene.FindByPathSuffix("Pool")->GetComponent<game::BallPool>();
  ASSERT_EQ(pool.BallInUse.size(), 2u);
  EXPECT_FLOAT_EQ(pool.BallInUse[0].first->Time, 0.25f);
  EXPECT_EQ(pool.BallInUse[1].first->Rigidbody()->Position(), (engine::Vector2{20, 20}));
}

}  // namespace
}  // namespace test
