/*
 * Builds a small menu screen in code and checks what its controller does at the start and on a
 * press of the play and rate buttons. SetUp creates the panel, the cover, the music and a
 * character, hands them to the controller and runs one frame to start it. The scene source makes a
 * bare scene for whatever name is asked and counts the loads, so the tests can tell when the game
 * opens and how often.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/prefs.h"
#include "engine/platform/system.h"
#include "engine/ui/canvas.h"
#include "game/screens/menu_controller.h"
#include "game/settings/game_settings.h"
#include "game_screen.h"

namespace test {
namespace {

class MenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    engine.Scenes().SetSource([this](const std::string& name, engine::Scene& into) {
      ++loads[name];
      into.CreateObject(name + "Root");
    });
    Clip("music/Menu", 20);
    // Has to be stored before the controller starts, as it sets the music's volume then: 0.5 * 0.8
    // = 0.4.
    engine::Prefs::Instance().SetFloat(game::GameSettings::SoundKey, 0.5f);
    engine::Scene& scene = engine.Scenes().ActiveScene();
    // The controller is added first and its fields are filled in afterwards; holding the lifecycle
    // until ReleaseLifecycle keeps its start code from running on null fields.
    engine.HoldLifecycle();
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = scene.CreateObject("BPanel", &canvasObject);
    bottom = &panel.AddComponent<engine::RectTransform>();
    bottom->SetAnchoredPosition({0, -300});
    engine::SceneObject& loading = scene.CreateObject("Loading", &canvasObject);
    // Off from the beginning, so that finding it active later proves the press showed it.
    loading.SetActive(false);
    engine::SceneObject& coverObject = scene.CreateObject("Cover", &canvasObject);
    coverObject.AddComponent<engine::RectTransform>();
    cover = &coverObject.AddComponent<engine::Image>();
    engine::SceneObject& menuObject = scene.CreateObject("Menu");
    music = &menuObject.AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioClip::Load("music/Menu"));
    menu = &menuObject.AddComponent<game::MenuController>();
    menu->Animation = &MakeCharacter("Bear");
    menu->BPanel = bottom;
    menu->MenuAudioSource = music;
    menu->msLoadingPanel = &loading;
    menu->FadeImage = cover;
    menu->StoreUrl = "https://store.example/toyphone";
    engine.ReleaseLifecycle();
    engine.RunFrame(0.1f);
  }
  bool InGame() { return engine.Scenes().ActiveScene().Name() == "Scene"; }

  std::map<std::string, int> loads;
  engine::RectTransform* bottom = nullptr;
  // Hides the field of the same name in ScreensTest; the tests here use this one.
  engine::Image* cover = nullptr;
  engine::AudioSource* music = nullptr;
  game::MenuController* menu = nullptr;
};

TEST_F(MenuTest, StartSlidesThePanelSetsTheMusicAndLiftsTheCover) {
  EXPECT_EQ(menu->Animation->Skeleton().FindSlot("rot2")->GetAttachment(), nullptr);
  EXPECT_NEAR(music->Volume(), 0.4f, 1e-6) << "stored sound volume 0.5 times 0.8";
  Run(0.3);
  // The slide covers 435 units, from -300 to 135. After 0.3 s it is 0.6 of the way, at -300 + 261
  // = -39, which makes the whole slide 0.5 s long.
  EXPECT_NEAR(bottom->AnchoredPosition().y, -300 + (135 + 300) * 0.6f, 1) << "linear";
  EXPECT_TRUE(cover->RaycastTarget()) << "touches land on the cover in the first second";
  Run(0.8);
  EXPECT_FLOAT_EQ(bottom->AnchoredPosition().y, 135);
  EXPECT_FALSE(cover->RaycastTarget());
}

struct PlayCase {
  double sound;    // seconds of the play sound; 0: no clip
  double opensAt;  // seconds after the press; loads are ready by the next frame
};

// Indexed by the position of a case in the Values list below, so the two must keep the same order
// and length.
const char* PlayCaseName(size_t index) {
  const char* names[] = {"SoundLongerThanLoad", "LoadLongerThanSound", "NoSound"};
  return names[index];
}

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.sound << " s play sound"; }

class MenuPlayTest : public MenuTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(MenuPlayTest, TheGameOpensAtTheLaterOfItsLoadAndThePlaySound) {
  const PlayCase c = GetParam();
  // The clip must exist before the press. With 0 none is made, which is the missing sound case.
  if (c.sound > 0) Clip("knopki/Play", c.sound);
  menu->OnPlayButtonClick();
  EXPECT_TRUE(menu->msLoadingPanel->ActiveSelf());
  double pressed = engine::GameTime();
  while (!InGame() && engine::GameTime() < pressed + 3) engine.RunFrame(0.1f);
  // Time moves in frames of 0.1 s, so a 0.05 s sound still opens the game at 0.1 s. The loop's
  // limit of 3 s ends the wait if the game never opens.
  EXPECT_NEAR(engine::GameTime() - pressed, c.opensAt, 1e-3);
  EXPECT_EQ(engine::Log::ErrorCount(), 0) << "a missing play sound is the loader's warning, not an error";
}

INSTANTIATE_TEST_SUITE_P(Sounds, MenuPlayTest,
                         ::testing::Values(PlayCase{0.7, 0.7}, PlayCase{0.05, 0.1}, PlayCase{0, 0.1}),
                         [](const auto& info) { return std::string(PlayCaseName(info.index)); });

TEST_F(MenuTest, ASecondPressDuringTheLoadOpensOneGame) {
  Clip("knopki/Play", 0.7);
  menu->OnPlayButtonClick();
  Run(0.3);
  // Comes 0.3 s into a 0.7 s sound, while the game is still waiting to open. The 1.5 s after it
  // leave time for a second load to show up in the count.
  menu->OnPlayButtonClick();
  Run(1.5);
  EXPECT_TRUE(InGame());
  EXPECT_EQ(loads["Scene"], 1);
}

TEST_F(MenuTest, RateOpensTheStorePage) {
  Clip("knopki/Knopki_menu", 0.2);
  // Keeps a browser from opening during the test; the address is still logged, and the log is what
  // the check reads.
  engine::SetOpenUrlEnabled(false);
  menu->OnRateButtonClick();
  EXPECT_TRUE(engine::Log::Contains("open url: https://store.example/toyphone"));
}

}  // namespace
}  // namespace test
