/*
 * Tests the number panel, where digits 1 to 9 sit on buttons 0 to 8, zero on 9 and two cheer tunes
 * on 10 and 11. A digit speaks its number, shows it on the cheerleader's shirt and drops that many
 * balls over time; a tune swaps the music, makes her dance and leaves a timed restore action
 * behind. Many tests therefore interrupt one press with another, a slide or the end of the screen,
 * and then wait past the moment when the older steps were due.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeletal_animation.h"
#include "panels_fixture.h"

namespace test {
namespace {

using game::Voices;

// Names must match the animations that the fixture gives the cheerleader; a missing one would not
// be found on the track.
const char* const kPoses[] = {"pose1_star", "pose3jump_left", "pose4", "pose2_jump_right"};

class NumberPanelTest : public PanelsTest {
 protected:
  NumberPanelTest() {
    ShowPanel(kNumberPanel);
    Run(1.5);
  }
  engine::SkeletalAnimation& Cheerleader() { return Character(kNumberPanel); }
  bool ItemSoundsPlay() const { return itemSounds[0]->IsPlaying() && itemSounds[1]->IsPlaying(); }
};

TEST_F(NumberPanelTest, ADigitSaysItsNumberShowsItAndDropsAsManyBalls) {
  struct Case {
    int index;
    Voices voice;
    const char* digit;
    size_t balls;
  };
  // The index is the button and not the digit: button 2 says three and drops 3 balls, button 9
  // says zero and drops none.
  const Case cases[] = {
      {0, Voices::One, "1", 1}, {2, Voices::Three, "3", 3}, {8, Voices::Nine, "9", 9}, {9, Voices::Zero, "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Balls of earlier cases stay in play (0, 1, 4, then 13 before the cases), so only the
    // difference belongs to this press.
    const size_t before = BallsInPlay();
    // Gives the press a running jump sound to stop; otherwise the check after it would hold
    // trivially.
    dispatcher->Sounds.PlayJump();
    const double t = Now();
    Press(c.index);
    EXPECT_FALSE(cheerSources[2]->IsPlaying());  // a jump sound stops at every press
    EXPECT_EQ(Starts(VoicePath(c.voice)), std::vector<double>{t});
    EXPECT_EQ(Wearing(Cheerleader(), "nomer"), c.digit);
    EXPECT_TRUE(ItemSoundsPlay());
    EXPECT_EQ(Playing(Cheerleader(), 0), "idlepompon");
    EXPECT_EQ(Playing(Cheerleader(), 1), "nomer");

    // The idle pose once, one cheer pose, then the idle loop.
    RunUntil(t + 2 + kFrame);
    // The 2 s idle is over by one frame. The pose is picked by chance, so any of the four is
    // accepted.
    EXPECT_NE(std::find(std::begin(kPoses), std::end(kPoses), Playing(Cheerleader())), std::end(kPoses));
    RunUntil(t + 2 + kPose + kFrame);
    EXPECT_EQ(Playing(Cheerleader()), "idlepompon");
    EXPECT_TRUE(Cheerleader().AnimationState().GetCurrent(0)->Loop());

    // Balls come 0.5 s apart, so nine need 4.5 s; the last half second would also reveal one too
    // many.
    RunUntil(t + 0.5 * 9 + 0.5);
    EXPECT_EQ(BallsInPlay() - before, c.balls);
  }
}

TEST_F(NumberPanelTest, TheCheerSoundsPlayOnTheirOwnSources) {
  struct Case {
    const char* what;
    void (game::CharLiderSounds::*play)();
    size_t source;
    bool loop;
  };
  // Pompon and jump share source 2 and differ in looping, so the jump case, run last, also shows
  // that the loop flag is switched off again.
  const Case cases[] = {{"supporters", &game::CharLiderSounds::PlaySupporters, 0, true},
                        {"pompon", &game::CharLiderSounds::PlayPompon, 2, true},
                        {"jump", &game::CharLiderSounds::PlayJump, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (dispatcher->Sounds.*c.play)();
    EXPECT_TRUE(cheerSources[c.source]->IsPlaying());
    EXPECT_EQ(cheerSources[c.source]->Loop(), c.loop);
  }
  dispatcher->Sounds.StopJump();
  EXPECT_FALSE(cheerSources[2]->IsPlaying());
  EXPECT_TRUE(cheerSources[0]->IsPlaying()) << "the supporters cheer on";
}

TEST_F(NumberPanelTest, ADigitDuringATuneBringsTheMusicBackToItsDefaultVolume) {
  game::Level& level = LevelAt(kNumberPanel);
  Press(10);
  Run(1.5);
  // The tune must have raised the volume first, or the return to the default would prove nothing.
  ASSERT_FLOAT_EQ(MusicPlayer(kNumberPanel).Volume(), 1);
  Press(2);
  Run(0.75);
  EXPECT_FLOAT_EQ(MusicPlayer(kNumberPanel).Volume(), level._defaultVolume);
}

TEST_F(NumberPanelTest, ZeroStopsTheBallsStillToCome) {
  const double t = Now();
  Press(8);
  // With one ball every 0.5 s, the balls of 0.5 s and 1.0 s are out and the third is not due until
  // 1.5 s.
  RunUntil(t + 1.125);
  EXPECT_EQ(BallsInPlay(), 2u);
  Press(9);
  // Longer than the 4.5 s that all nine balls would have taken, so a leftover one would show up.
  Run(5);
  EXPECT_EQ(BallsInPlay(), 2u);
}

TEST_F(NumberPanelTest, ASlideToTheNextPanelTakesTheBallsAway) {
  const double t = Now();
  Press(8);
  RunUntil(t + 1.125);
  ASSERT_EQ(BallsInPlay(), 2u);
  Run(1);  // the touch throttle lets the arrow through
  carousel->OnSwipeButtonClick(1);
  EXPECT_EQ(BallsInPlay(), 0u) << "none falls over the piano";
  Run(5);
  EXPECT_EQ(BallsInPlay(), 0u) << "and none is still to come";
}

TEST_F(NumberPanelTest, ATuneDancesUntilItEndsThenTheRestoreActionPutsEverythingBack) {
  game::Level& level = LevelAt(kNumberPanel);
  Press(0);
  Run(1.5);
  const double t = Now();
  Press(10);
  EXPECT_EQ(Wearing(Cheerleader(), "nomer"), "");
  EXPECT_FALSE(itemSounds[0]->IsPlaying());
  EXPECT_EQ(MusicPlayer(kNumberPanel).Clip()->Name(), "music/Nota1_suvru");
  EXPECT_EQ(Starts("music/Nota1_suvru"), std::vector<double>{t});
  EXPECT_EQ(Playing(Cheerleader()), "pose2_jump_right");
  Run(0.75);
  EXPECT_FLOAT_EQ(MusicPlayer(kNumberPanel).Volume(), 1);  // the full stored volume, not 0.8 of it

  // Thirteen poses of 0.5 s outlast the 6 s tune: the restore action cuts them off.
  RunUntil(t + kCheerTunes[0] - kFrame);
  EXPECT_NE(Playing(Cheerleader()), "idlepompon");
  EXPECT_TRUE(MusicPlayer(kNumberPanel).IsPlaying());
  RunUntil(t + kCheerTunes[0]);
  EXPECT_EQ(Playing(Cheerleader()), "idlepompon");
  EXPECT_TRUE(Cheerleader().AnimationState().GetCurrent(0)->Loop());
  EXPECT_FALSE(MusicPlayer(kNumberPanel).IsPlaying());
  EXPECT_TRUE(ItemSoundsPlay());
  Run(0.75);
  EXPECT_FLOAT_EQ(MusicPlayer(kNumberPanel).Volume(), level._defaultVolume);
  EXPECT_FALSE(ClipsSince(t, "cheer/jump").empty());  // on the toss of a coin, pose by pose
}

TEST_F(NumberPanelTest, TheFirstTunesRestoreActionStopsASecondTune) {
  const double first = Now();
  Press(10);
  RunUntil(first + 1.5);
  const double second = Now();
  Press(11);
  EXPECT_EQ(MusicPlayer(kNumberPanel).Clip()->Name(), "music/Nota2_suvru");
  // The first tune's restore is still pending although a second tune has replaced it, and it stops
  // whichever clip the player now has.
  RunUntil(first + kCheerTunes[0]);
  EXPECT_FALSE(MusicPlayer(kNumberPanel).IsPlaying());
  // The restore starts the crowd sound again, so the latest crowd start gives the moment it ran.
  EXPECT_EQ(Starts("cheer/crowd").back(), first + kCheerTunes[0]);
  RunUntil(second + kCheerTunes[1]);
  EXPECT_EQ(Starts("cheer/crowd").back(), second + kCheerTunes[1]);
}

TEST_F(NumberPanelTest, AnEarlierTunesRestoreDoesNothingOnceTheScreenIsGone) {
  const double first = Now();
  Press(10);
  RunUntil(first + 1.5);
  Press(11);  // the pending follow-up is now this tune's restore, which the screen's end cancels
  engine::Scene& screen = engine.Scenes().ActiveScene();
  // From here on the fixture's pointers to scene objects must not be used; the rest of the test
  // reads only the clock, the audio journal and the log.
  for (size_t i = 0; i < screen.RootCount(); ++i) engine::Destroy(screen.Root(i));  // the game screen goes
  Run(kFrame);
  const double gone = Now();
  engine::Log::Clear();
  // Runs one second past the moment when the first tune's restore was due.
  RunUntil(first + kCheerTunes[0] + 1);
  EXPECT_TRUE(ClipsSince(gone, "cheer/").empty());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace test
