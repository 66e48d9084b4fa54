/*
 * Builds a game screen from a JSON document and checks that the components come out with the
 * fields written there. The document refers to scene objects by name or path and to the clip and
 * the picture by resource name, so the resources are created before the scene is built. After the
 * fields are compared, one frame and a call to InitGamePanels show that the loaded parts also work
 * together.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_kinds.h"
#include "engine/io/scene_file.h"
#include "engine/render/render_kinds.h"
#include "engine/ui/ui_kinds.h"
#include "game/screens/image_loader.h"
#include "game_screen.h"

namespace test {
namespace {

using SceneFileTest = ScreensTest;

TEST_F(SceneFileTest, TheScreensReadTheirFields) {
  // The document names its components by kind, so the engine's kinds are registered before it is
  // read.
  engine::RegisterAudioKinds();
  engine::RegisterRenderKinds();
  engine::RegisterUiKinds();
  Clip("music/Level0", 5);
  // The picture must be on disk before the build, since the loader makes its sprite as it wakes.
  std::filesystem::create_directories(resources.Path() / "pictures");
  std::ofstream(resources.Path() / "pictures/dot.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(kRedPicture.data()), static_cast<std::streamsize>(kRedPicture.size()));
  // Level and panel references are paths, while Default is an index into the level's children: 1
  // means the child named "1". The level leaves out _defaultVolume, to test that a missing field
  // keeps its value.
  const nlohmann::json document = nlohmann::json::parse(R"({"objects": [
    {"name": "Level0", "children": [{"name": "0"}, {"name": "1"}]},
    {"name": "Music0", "components": [{"kind": "AudioSource"}]},
    {"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "GamePanels", "rect": {}, "children": [{"name": "InstrumentPanel", "tag": "Panel", "rect": {}}]},
      {"name": "Picture", "rect": {}, "components": [
        {"kind": "Image"}, {"kind": "ImageLoader", "fields": {"Asset": "pictures/dot.png", "Pivot": [0, 1]}}]}]},
    {"name": "GameController", "components": [
      {"kind": "LevelsSettings", "fields": {"Levels": [{"Default": 1, "LevelObject": "Level0",
        "BackAudioClip": "music/Level0", "AudioSource": "Music0", "_fadeTime": 0.2}]}},
      {"kind": "SwipeScript", "fields": {"GamePanels": "Canvas/GamePanels",
                                         "CurrentPanel": "Canvas/GamePanels/InstrumentPanel"}}]}]})");
  engine::BuildSceneFromJson(document, engine.Scenes().ActiveScene(), "Scene.json");

  engine::Scene& scene = engine.Scenes().ActiveScene();
  auto* gameController = scene.FindByPathSuffix("GameController");
  auto& levelsRead = *gameController->GetComponent<game::LevelsSettings>();
  ASSERT_EQ(levelsRead.Levels.size(), 1u);
  const game::Level& level = levelsRead.Levels[0];
  EXPECT_EQ(level.Default, 1);
  EXPECT_EQ(level.LevelObject->Object().Name(), "Level0");
  EXPECT_EQ(level.BackAudioClip->Name(), "music/Level0");
  EXPECT_TRUE(level.AudioSource);
  EXPECT_FLOAT_EQ(level._fadeTime, 0.2f);
  EXPECT_FLOAT_EQ(level._defaultVolume, 0.8f) << "the default stays";
  EXPECT_EQ(game::LevelsSettings::Instance(), &levelsRead);

  auto& swipe = *gameController->GetComponent<game::SwipeScript>();
  EXPECT_EQ(swipe.CurrentPanel->Object().Name(), "InstrumentPanel");
  engine.RunFrame(0.1f);  // the levels hide at the end of their first frame
  swipe.InitGamePanels();
  EXPECT_EQ(levelsRead.Curent(), &levelsRead.Levels[0]);
  // Both items exist in the document, so the lookup serves here as a test of visibility: the shown
  // item is found and the hidden one is not.
  EXPECT_TRUE(scene.FindByPathSuffix("Level0/1")) << "the default item is shown";
  EXPECT_FALSE(scene.FindByPathSuffix("Level0/0"));

  auto* picture = scene.FindByPathSuffix("Canvas/Picture");
  auto& loader = *picture->GetComponent<game::ImageLoader>();
  ASSERT_NE(loader.sprite, nullptr) << "made when the loader woke";
  EXPECT_EQ(loader.sprite->pivot, (engine::Vector2{0, 1}));
  // The image must hold the very sprite the loader made, which ties the two components on this
  // object together.
  EXPECT_EQ(picture->GetComponent<engine::Image>()->Sprite(), loader.sprite);
}

}  // namespace
}  // namespace test
