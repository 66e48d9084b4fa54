/*
 * Follows the game screen from its covered entry to the return to the menu, with the cover, the
 * levels and the sounds all in place. The fixture builds the screen and supplies a source that
 * knows just the menu scene, and the tests then press the back button or call the switcher
 * directly. Much depends on timing: the cover takes touches while it fades, and leaving happens
 * only after it has darkened again. Sound sources are looked up in the persistent scene, which
 * outlives the change of scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/sound_families/note_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "game/sound_families/volume_change_listener.h"
#include "game_screen.h"

namespace test {
namespace {

using game::SceneSwitcher;

class SceneSwitcherTest : public ScreensTest {
 protected:
  void SetUp() override {
    engine.Scenes().SetSource([this](const std::string& name, engine::Scene& into) {
      // A request for another scene throws, so a wrong name cannot pass for a visit to the menu.
      if (name != "First") throw std::runtime_error("no scene " + name);
      ++menuLoads;
      into.CreateObject("Menu");
    });
    BuildGameScreen(2, true);
  }
  /// A press and release at the middle of the back button (view point
  /// (100, 100)), through the UI.
  void TapBack() { engine.Input().Tap({100, 100}); }
  bool OnMenu() { return engine.Scenes().ActiveScene().Name() == "First"; }

  int menuLoads = 0;
};

// Entry takes two frames: the levels are hidden in the first, and the switcher shows the current
// one in the second. In the other order the chosen level would be hidden again.
TEST_F(SceneSwitcherTest, EntryStates) {
  EXPECT_FALSE(SceneSwitcher::IsPlay);
  EXPECT_TRUE(cover->RaycastTarget());
  engine.RunFrame(0.1f);
  EXPECT_FALSE(SceneSwitcher::IsPlay) << "covered: the first frame only dresses and hides the levels";
  EXPECT_TRUE(ShownItems().empty());

  engine.RunFrame(0.1f);
  EXPECT_TRUE(SceneSwitcher::IsPlay) << "started in the second frame";
  EXPECT_EQ(levels->Curent(), &levels->Levels[2]);
  EXPECT_EQ(ShownItems(), std::vector<std::string>{"Level2/0"});
  EXPECT_TRUE(levelParts[2].music->IsPlaying());
  EXPECT_EQ(controller->GetComponent<engine::AudioSource>()->Clip(), nullptr);
  for (engine::SceneObject* panel : panels) {
    EXPECT_TRUE(panel->ActiveSelf()) << panel->Name();
    EXPECT_EQ(panel->GetComponent<engine::Image>()->Color(), engine::Color::White()) << panel->Name();
  }
  EXPECT_TRUE(cover->RaycastTarget());

  Run(1);
  EXPECT_FALSE(cover->RaycastTarget()) << "playing once the cover has faded out";
  EXPECT_FLOAT_EQ(cover->Color().a, 0);
  EXPECT_EQ(game->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(SceneSwitcherTest, EveryAudioSourceGetsAVolumeListener) {
  for (const LevelParts& level : levelParts)
    EXPECT_NE(level.music->Object().GetComponent<game::VolumeChangeListener>(), nullptr);
  EXPECT_NE(controller->GetComponent<game::VolumeChangeListener>(), nullptr);
}

// The first tap comes at 0.5 s, under the entry cover, and is lost. The second, at 1.5 s, starts
// the leaving; the third, one frame later, meets the cover again and adds no click. The menu is
// still absent 0.4 s after the accepted tap and present by 0.8 s.
TEST_F(SceneSwitcherTest, TheBackButtonWaitsForTheCoverAndASecondPressIsSwallowed) {
  Run(0.5);
  TapBack();
  Run(1);
  EXPECT_TRUE(heard.clicks.empty()) << "the cover swallows touches in the first second";

  TapBack();
  engine.RunFrame(0.1f);
  EXPECT_TRUE(cover->RaycastTarget()) << "leaving: touches are swallowed at once";
  TapBack();
  Run(0.3);
  EXPECT_FALSE(OnMenu());
  Run(0.4);  // the cover is dark 0.5 s after the press; the next frame leaves
  EXPECT_EQ(heard.clicks.size(), 1u);
  EXPECT_TRUE(OnMenu());
  Run(1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_TRUE(SceneSwitcher::IsPlay) << "stays set after leaving";
}

TEST_F(SceneSwitcherTest, LeavingStopsThreeSoundFamilies) {
  // Maps each clip to whether it should still be heard on the menu.
  const std::map<std::string, bool> stillPlaying = {{"music/PopBalloon", false}, {"AnimalSound/Kot", false},
                                                    {"Voices/ENG/01", false},    {"instrument sound/Baraban", true},
                                                    {"notu sound/01", true},     {"knopki/Knopki_menu", true}};
  // At 30 s the clips far outlast the test, so a silent source was stopped and did not just run
  // out.
  for (const auto& [clip, playing] : stillPlaying) Clip(clip, 30);
  Run(1.5);
  game::AdditiveNotesSoundController::Play(game::AdditiveNotes::PopBalloon);
  game::AnimalSoundController::Play(game::AnimalSound::Kot);
  game::VoicesController::Play(game::Voices::Purple);
  game::InstrumentSoundController::Play(game::Instrument::Baraban);
  game::NoteSoundController::Play(game::Note::C);
  switcher->OnSwitchButtonClick(0);
  game::ButtonSoundController::Play(game::ButtonSounds::Knopki_menu);  // the stand-in dispatcher plays no click
  Run(0.8);
  ASSERT_TRUE(OnMenu());
  engine::Scene& persistent = engine.Scenes().PersistentScene();
  for (size_t i = 0; i < persistent.RootCount(); ++i) {
    auto* source = persistent.Root(i).GetComponent<engine::AudioSource>();
    // Sources without a clip have played nothing and are passed over. A clip missing from the map
    // makes at() throw, which fails the test.
    if (!source || !source->Clip()) continue;
    EXPECT_EQ(source->IsPlaying(), stillPlaying.at(source->Clip()->Name())) << source->Clip()->Name();
  }
}

TEST_F(SceneSwitcherTest, ABackPressThatDoesNotLeaveLiftsTheCoverAgain) {
  struct Case {
    const char* what;
    int key;
    bool arrowJustBefore;
  };
  // In the second case the arrow is pressed one 0.1 s frame before the back button, and the cover
  // is dark 0.5 s after the latter, which gives the 0.6 s.
  for (const Case& c : {Case{"key 1", 1, false}, Case{"a press accepted 0.6 s before", 0, true}}) {
    Run(1.5);
    if (c.arrowJustBefore) carousel->OnSwipeButtonClick(1);
    engine.RunFrame(0.1f);
    switcher->OnSwitchButtonClick(c.key);
    Run(0.7);
    EXPECT_FALSE(OnMenu()) << c.what;
    // The count runs on across both cases: one click after the first and two after the second, so
    // each case adds one.
    EXPECT_EQ(heard.clicks.size(), c.key == 1 ? 1u : 2u) << c.what;
    Run(0.6);
    EXPECT_FALSE(cover->RaycastTarget()) << c.what << ": touches reach the game again";
    EXPECT_FLOAT_EQ(cover->Color().a, 0) << c.what;
  }
}

}  // namespace
}  // namespace test
