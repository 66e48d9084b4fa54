/*
 * Tests how the controller deals with presses whatever the panel: which handler gets them, the gap
 * it demands between them, the idle prompt, the quit button and StopAll. A test shows a panel,
 * lets some time pass, presses, and then reads the audio journal and the skeletons' current
 * animations. Time moves in steps of kFrame, so a deadline is checked as "not yet" at the due time
 * and "done" one frame later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/ui/rect_transform.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/toys/rain_bow_tap.h"
#include "panels_fixture.h"

namespace test {
namespace {

using game::Voices;

TEST_F(PanelsTest, TheRedButtonsRoad) {
  ShowPanel(kColorPanel);
  Run(2);
  engine::SkeletalAnimation& girl = Character(kColorPanel);
  const double t = Now();
  // Delivered by method name to the controller object, with the button's index as the argument; 4
  // is red.
  controller->SendMessage("OnGameButtonClick", 4);

  // The voice names the colour, the character is happy, the scenery and the outfit turn red.
  EXPECT_EQ(Starts(VoicePath(Voices::Red)), std::vector<double>{t});
  EXPECT_EQ(Playing(girl), "happy");
  EXPECT_TRUE(Item(kColorPanel, 4).ActiveSelf());
  EXPECT_FALSE(Item(kColorPanel, 0).ActiveSelf());
  for (const char* slot : {"boot1", "boot2"}) EXPECT_EQ(Wearing(girl, slot), "red/tyfel");
  EXPECT_EQ(Wearing(girl, "head_bow"), "red/bantik");
  EXPECT_EQ(Wearing(girl, "dress"), "red/platie");
  EXPECT_EQ(MusicPlayer(kColorPanel).Clip(), LevelAt(kColorPanel).BackAudioClip);

  // The scenery sprite starts with alpha 0 and needs a moment to fade in.
  Run(0.5);
  EXPECT_FLOAT_EQ(Alpha(*Item(kColorPanel, 4).Find("Scenery")->GetComponent<engine::SpriteRenderer>()), 1);
  RunUntil(t + kMainAnimation + kFrame);
  EXPECT_EQ(Playing(girl), "idle");

  // Nothing more is said until 13 s after the voice has ended.
  const double due = t + VoiceLength(Voices::Red) + 13;
  // The wait counts from the end of the voice, not from the press: with a voice of 2 s the prompt
  // is due 15 s after t.
  RunUntil(due);
  EXPECT_TRUE(PromptsSince(t).empty());
  Run(kFrame);
  ASSERT_EQ(PromptsSince(t).size(), 1u);
  // The tolerance takes up the rounding error of the many frame steps added together.
  EXPECT_NEAR(PromptsSince(t)[0], due + kFrame, 1e-9);
}

TEST_F(PanelsTest, EachPanelOfTheTableGivesItsButtonsToItsOwnHandler) {
  struct Case {
    Panel panel;
    std::string answer;  // what its button 0 sounds
  };
  const Case cases[] = {{kInstrumentPanel, VoicePath(Voices::Drum)},
                        {kColorPanel, VoicePath(Voices::Purple)},
                        {kNumberPanel, VoicePath(Voices::One)},
                        {kMusicPanel, "notu sound/01"},
                        {kAnimalPanel, VoicePath(Voices::Cow)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel.name);
    const double t = ShowThenPress(c.panel, 0);
    Run(kFrame);
    // The empty prefix matches every clip, so answers of the wrong handlers are caught as well.
    const std::vector<std::string> heard = ClipsSince(t, "");
    for (const Case& other : cases) {
      const bool answered = std::find(heard.begin(), heard.end(), other.answer) != heard.end();
      // The address comparison is true only for the panel just pressed. Its answer must be heard
      // and those of the other four must not, so a press that reached two handlers would fail.
      EXPECT_EQ(answered, &other == &c) << other.answer;
    }
  }
}

TEST_F(PanelsTest, APanelNamedLikeNoRowRoutesNowhere) {
  ShowPanel(kColorPanel);
  // Only the object's name changes after the panel is shown. That the press then sounds nothing
  // shows the handler is found by this name.
  panels[static_cast<size_t>(game::IndexOf(kColorPanel))]->SetName("NoSuchPanel");
  Run(1.5);
  const double t = Now();
  Press(0);
  Run(1);
  EXPECT_TRUE(ClipsSince(t, "").empty());
}

TEST_F(PanelsTest, ASecondPressHalfASecondLaterIsIgnoredEntirely) {
  struct Case {
    Panel panel;
    Voices first, second;  // the voices of buttons 0 and 1
  };
  // The music panel is left out because its button 0 answers with a note, not with a voice.
  const Case cases[] = {{kInstrumentPanel, Voices::Drum, Voices::ElectricGuitar},
                        {kColorPanel, Voices::Purple, Voices::DarkBlue},
                        {kNumberPanel, Voices::One, Voices::Two},
                        {kAnimalPanel, Voices::Cow, Voices::Sheep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel.name);
    const double t = ShowThenPress(c.panel, 0);
    Run(0.5);
    const double second = Now();
    Press(1);
    Run(0.5);
    // The first voice speaks on: no second voice and no reset.
    EXPECT_EQ(ClipsSince(t, "Voices/"), std::vector<std::string>{VoicePath(c.first)});
    // The shortest voice lasts 1.5 s, so one second after the first press it is still speaking,
    // and a Stop entry could only come from the second press.
    EXPECT_TRUE(ClipsSince(second, "Voices/", engine::AudioEvent::Stop).empty());
  }
}

// Counted from the first press, the first arrow comes at 0.5 s and is ignored, the second at 1.5 s
// and is admitted, and the last press at 2 s, only half a second after that arrow, is ignored
// again.
TEST_F(PanelsTest, AnArrowAndAGameButtonShareOneSecond) {
  ShowPanel(kColorPanel);
  Run(1.5);
  Press(4);
  Run(0.5);
  carousel->OnSwipeButtonClick(1);
  EXPECT_EQ(levels->Curent(), &LevelAt(kColorPanel)) << "an arrow half a second after a press is ignored";
  Run(1);
  carousel->OnSwipeButtonClick(1);
  EXPECT_EQ(levels->Curent(), &LevelAt(kNumberPanel));
  Run(0.5);
  const double t = Now();
  Press(4);
  Run(0.5);
  EXPECT_TRUE(ClipsSince(t, "Voices/").empty()) << "a press half a second after an arrow is ignored";
}

TEST_F(PanelsTest, TheIdlePromptStartsWithTheGameAndComesEveryThirteenSecondsOfQuiet) {
  const double start = Now();
  ShowPanel(kAnimalPanel);
  // ShowPanel has run a single frame by now, so the first prompt comes without the thirteen
  // seconds of waiting.
  EXPECT_EQ(PromptsSince(start).size(), 1u);
  for (const auto& arrow : dispatcher->Swipes) EXPECT_EQ(arrow->StateName(), "Wiggle");

  Run(2);
  const double t = Now();
  Press(5);
  RunUntil(t + 150);
  const std::vector<double> prompts = PromptsSince(t);
  // With a voice of at most 2.5 s the first prompt comes by about 15.5 s, and about eleven fit
  // into 150 s; nine leaves some slack.
  ASSERT_GE(prompts.size(), 9u);
  // Either phrase may come: over nine prompts and more, both do.
  EXPECT_FALSE(ClipsSince(t, VoicePath(Voices::HowFun)).empty());
  EXPECT_FALSE(ClipsSince(t, VoicePath(Voices::LetsPlaySomeMore)).empty());
  // A prompt is due once its time has passed, so each one comes within a frame.
  const double first = t + VoiceLength(Voices::Elephant) + 13;
  EXPECT_GT(prompts[0], first);
  EXPECT_LE(prompts[0], first + kFrame);
  for (size_t i = 1; i < prompts.size(); ++i) {
    // The gap is taken between two starts, so the length of a prompt is not added to the wait,
    // whereas the length of a button's voice is.
    EXPECT_GT(prompts[i] - prompts[i - 1], 13);
    EXPECT_LE(prompts[i] - prompts[i - 1], 13 + kFrame);
  }
}

TEST_F(PanelsTest, BottomButtonThreeQuitsOnlyWhenTheThrottleAdmitsIt) {
  ShowPanel(kColorPanel);
  Run(1.5);
  double t = Now();
  dispatcher->OnBottomPanelButtonClick(1);
  EXPECT_EQ(Starts("knopki/Knopki_menu"), std::vector<double>{t});
  Run(0.5);
  // Half a second after the first click this is refused as a whole: no click sound and no
  // quitting.
  dispatcher->OnBottomPanelButtonClick(3);
  EXPECT_EQ(Starts("knopki/Knopki_menu").size(), 1u);
  EXPECT_FALSE(engine.QuitRequested());
  Run(0.5);
  // One second after the admitted click; the refused one in between did not start the wait anew.
  dispatcher->OnBottomPanelButtonClick(3);
  EXPECT_EQ(Starts("knopki/Knopki_menu").size(), 2u);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(PanelsTest, StopAllSilencesTheReactionsIdlesTheCharacterAndStillsTheSpeakerBoxes) {
  ShowPanel(kInstrumentPanel);
  // The boxes and five sounds of different families are started by hand, so that StopAll finds
  // something to stop in each.
  for (const auto& box : dispatcher->SoundBoxes) box->AnimationState().SetAnimation(0, "animation", true);
  game::AdditiveNotesSoundController::Play(game::AdditiveNotes::Nota1_color);
  game::VoicesController::Play(game::Voices::Red);
  game::InstrumentSoundController::Play(game::Instrument::Baraban);
  game::AnimalSoundController::Play(game::AnimalSound::Korova);
  game::ButtonSoundController::Play(game::ButtonSounds::Knopki_menu);
  engine.RunFrame(kFrame);
  const double t = Now();
  dispatcher->StopAll();
  // All in the same instant, whichever handler's Reset stops which.
  std::vector<std::string> stopped = ClipsSince(t, "", engine::AudioEvent::Stop);
  // The order of stops within one instant is not part of the expectation. Sorting is by byte
  // value, so the names with a capital come first.
  std::sort(stopped.begin(), stopped.end());
  EXPECT_EQ(stopped, (std::vector<std::string>{"AnimalSound/Korova", VoicePath(game::Voices::Red),
                                               "instrument sound/Baraban", "music/Nota1_color"}))
      << "a click plays on";
  // The first of its animations whose name has "idle" in it.
  EXPECT_EQ(Playing(Character(kInstrumentPanel)), "idle_drum");
  for (const auto& box : dispatcher->SoundBoxes) EXPECT_EQ(Playing(*box), "");

  // The animal level has no character: only the sounds and the boxes.
  ShowPanel(kAnimalPanel);
  for (const auto& box : dispatcher->SoundBoxes) box->AnimationState().SetAnimation(0, "animation", true);
  // Clears the log so that the count below belongs to this StopAll alone.
  engine::Log::Clear();
  dispatcher->StopAll();
  for (const auto& box : dispatcher->SoundBoxes) EXPECT_EQ(Playing(*box), "");
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(PanelsTest, OnlyTheLiveDispatcherHearsRainbowTaps) {
  EXPECT_EQ(game::RainBowTap::OnRainBowTap.Count(), 1u);
  engine::Destroy(*controller);
  // The count is read after a frame has run on the destroyed object. OnRainBowTap is reached
  // through the class and outlives the controller, so a handler left in it would still be called.
  engine.RunFrame(kFrame);
  EXPECT_EQ(game::RainBowTap::OnRainBowTap.Count(), 0u);
}

}  // namespace
}  // namespace test
