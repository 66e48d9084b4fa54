/*
 * Presses the colour panel's buttons and checks sound, scenery and outfit in simulated time.
 * Buttons 0 to 8 are colours, 9 brings the rainbow with the looping song of the animal level, and
 * 10 and 11 bring it with a tune that plays once. Each test notes Now() before a press and
 * measures from there; sounds are read from the audio journal, and the rainbow's state from the
 * parts the base fixture built.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/toys/rain_bow_tap.h"
#include "panels_fixture.h"

namespace test {
namespace {

using game::Voices;

class ColorPanelTest : public PanelsTest {
 protected:
  ColorPanelTest() {
    ShowPanel(kColorPanel);
    Run(1.5);
  }
  engine::SkeletalAnimation& Girl() { return Character(kColorPanel); }
  void ExpectOutfit(const std::string& boots, const std::string& bow, const std::string& dress) {
    EXPECT_EQ(Wearing(Girl(), "boot1"), boots);
    EXPECT_EQ(Wearing(Girl(), "boot2"), boots);
    EXPECT_EQ(Wearing(Girl(), "head_bow"), bow);
    EXPECT_EQ(Wearing(Girl(), "dress"), dress);
  }
  bool RainbowOut() const {
    return rainbowAnimator->Enabled() && rainbowSparkles->IsEmitting() && rainbowCollider->Enabled() &&
           Alpha(*rainbowArc) == 1;
  }
  // Not the negation of RainbowOut: both ask for all four parts, so a rainbow that is half faded
  // or only partly switched off satisfies neither.
  bool RainbowAway() const {
    return !rainbowAnimator->Enabled() && !rainbowSparkles->IsEmitting() && !rainbowCollider->Enabled() &&
           Alpha(*rainbowArc) == 0;
  }
};

TEST_F(ColorPanelTest, EachColourNamesItselfShowsItsSceneryAndDressesTheCharacter) {
  struct Row {
    Voices voice;
    const char* boots;
    const char* bow;
    const char* dress;
  };
  // The rows are in button order, as i is both the button and the row. Pink's dress is spelled
  // "plate", unlike the others, and the wardrobe in the fixture spells it the same way.
  const Row rows[] = {
      {Voices::Purple, "purple/tyfel", "purple/bantik", "purple/platie"},
      {Voices::DarkBlue, "blue/tyfel", "blue/bantik", "blue/platie"},
      {Voices::Brown, "brown/tyfel", "brown/bantik", "brown/platie"},
      {Voices::Blue, "light_blue/tyfel", "light_blue/bantik", "light_blue/platie"},
      {Voices::Red, "red/tyfel", "red/bantik", "red/platie"},
      {Voices::Yellow, "yellow/tyfel", "yellow/bantik", "yellow/platie"},
      {Voices::Orange, "orange/tyfel", "orange/bantik", "orange/platie"},
      {Voices::Pink, "pink/tyfel", "pink/bantik", "pink/plate"},
      {Voices::Green, "green/tyfel", "green/bantik", "green/platie"},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const double t = Now();
    Press(i);
    EXPECT_EQ(Starts(VoicePath(rows[i].voice)), std::vector<double>{t});
    EXPECT_TRUE(ClipsSince(t, "music/").empty()) << "the level's music plays on, not started again";
    ExpectOutfit(rows[i].boots, rows[i].bow, rows[i].dress);
    // Goes over all ten items, so it also shows that the previous colour's item was hidden and
    // that the rainbow's item 9 stays off.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Item(kColorPanel, k).ActiveSelf(), k == i) << k;
    // Presses that follow each other within half a second are ignored, so the loop leaves a longer
    // gap before the next button.
    Run(1.5);
  }
}

TEST_F(ColorPanelTest, TheRainbowButtonBringsOutTheRainbowWithTheAnimalSong) {
  const double t = Now();
  Press(9);
  EXPECT_EQ(Starts(VoicePath(Voices::Rainbow)), std::vector<double>{t});
  EXPECT_TRUE(Item(kColorPanel, 9).ActiveSelf());
  // The speed is held to a range and not to one value.
  EXPECT_GE(rainbowAnimator->Speed(), 0.2f);
  EXPECT_LE(rainbowAnimator->Speed(), 0.6f);
  ExpectOutfit("pink/tyfel", "pink/bantik", "pink/plate");
  engine::AudioSource& player = MusicPlayer(kColorPanel);
  EXPECT_EQ(player.Clip(), LevelAt(kAnimalPanel).BackAudioClip);
  EXPECT_TRUE(player.Loop());
  Run(0.5);
  EXPECT_TRUE(RainbowOut());
  EXPECT_FLOAT_EQ(Alpha(*rainbowCloud), 1);

  // Again: the level's own music first, then the song from its beginning.
  const double again = Now() + 1;
  // This is 1.5 s after the first press, long enough for the second one to be admitted.
  RunUntil(again);
  Press(9);
  // back() takes the latest start, since Starts also returns the one from the first press.
  EXPECT_EQ(Starts(std::string(kColorPanel.clip)).back(), again);
  EXPECT_EQ(Starts(std::string(kAnimalPanel.clip)).back(), again);

  // The prompt waits for the song's length, looping or not.
  const double due = again + LevelMusicLength(kAnimalPanel) + 13;
  RunUntil(due);
  // Counting from the first press shows that the second restarted the wait: otherwise the prompt
  // would have come 1.5 s before due.
  EXPECT_TRUE(PromptsSince(t).empty());
  Run(kFrame);
  EXPECT_EQ(PromptsSince(t).size(), 1u);
}

TEST_F(ColorPanelTest, ARainbowTunePlaysOnceAndTheRainbowFadesAwayAfterIt) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double t = Now();
    Press(10 + i);
    engine::AudioSource& player = MusicPlayer(kColorPanel);
    EXPECT_EQ(player.Clip()->Name(), i == 0 ? "music/Nota1_color" : "music/Nota2_color");
    EXPECT_FALSE(player.Loop());
    EXPECT_TRUE(ClipsSince(t, "Voices/").empty());
    // One frame before the tune ends the rainbow must still be complete; half a second after the
    // end it must have faded.
    RunUntil(t + kColorTunes[i] - kFrame);
    EXPECT_TRUE(RainbowOut());
    RunUntil(t + kColorTunes[i] + 0.5);
    EXPECT_TRUE(RainbowAway());
    // Only the rainbow itself goes. Its item stays active and the cloud, which unlike the arc has
    // no "Ignore" tag, stays opaque.
    EXPECT_TRUE(Item(kColorPanel, 9).ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*rainbowCloud), 1);
    ExpectOutfit("pink/tyfel", "pink/bantik", "pink/plate");
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST_F(ColorPanelTest, ATapOnTheRainbowKeepsItOut) {
  const double t = Now();
  Press(11);
  Run(1);
  // Calls the tap's handler directly, without sending a pointer event through the collider.
  rainbowCollider->Object().GetComponent<game::RainBowTap>()->OnMouseDown();
  // At this same moment after an untouched tune the previous test finds the rainbow gone.
  RunUntil(t + kColorTunes[1] + 0.5);
  EXPECT_TRUE(RainbowOut());
}

TEST_F(ColorPanelTest, AColourPressDuringARainbowTuneBringsTheMusicBackAndCancelsTheHiding) {
  const double t = Now();
  Press(10);
  Run(1.5);
  Press(4);
  engine::AudioSource& player = MusicPlayer(kColorPanel);
  EXPECT_EQ(player.Clip(), LevelAt(kColorPanel).BackAudioClip);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FALSE(Item(kColorPanel, 9).ActiveSelf());
  EXPECT_TRUE(Item(kColorPanel, 4).ActiveSelf());
  // Hiding the item leaves its colliders alone; the hide action would not have.
  RunUntil(t + kColorTunes[0] + 0.5);
  EXPECT_TRUE(rainbowCollider->Enabled());
}

}  // namespace
}  // namespace test
