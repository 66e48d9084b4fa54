/*
 * Tests the note buttons, where one press sounds a clip, makes that note's symbol jump, pulses the
 * speakers with a puff afterwards and cheers the singer. Each effect treats quick presses
 * differently, so the tests overlap them: sounds add up, a speaker pulse is not repeated within
 * the second, a jump restarts from rest and a running happy animation is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/tween_manager.h"
#include "panels_fixture.h"

namespace test {
namespace {

class MusicPanelTest : public PanelsTest {
 protected:
  MusicPanelTest() {
    ShowPanel(kMusicPanel);
    Run(1.5);
  }
  float NoteY(int note) const { return dispatcher->NotesPanel.Note[static_cast<size_t>(note)]->Position().y; }
};

TEST_F(MusicPanelTest, EveryNoteSoundsButTheSpeakersPulseOncePerSecond) {
  const double t = Now();
  // Starts at the resting scale of 2 and is lowered frame by frame, so it ends as the deepest
  // point seen in the pulse.
  float smallest = speakers[0]->GetTransform().LocalScale().x;
  for (int press = 0; press < 8; ++press) {
    Press(press);
    for (int frame = 0; frame < 2; ++frame) {
      engine.RunFrame(kFrame);
      smallest = std::min(smallest, speakers[0]->GetTransform().LocalScale().x);
    }
  }
  EXPECT_EQ(ClipsSince(t, "notu sound/").size(), 8u);
  EXPECT_EQ(ClipsSince(t, "notu sound/")[7], "notu sound/08");
  // One pulse down to 0.9 of the speaker's size (2) and back, then one puff.
  EXPECT_NEAR(smallest, 1.8f, 1e-4);
  RunUntil(t + 1);
  for (engine::SceneObject* speaker : speakers) EXPECT_FLOAT_EQ(speaker->GetTransform().LocalScale().x, 2);
  for (engine::ParticleSystem* puff : puffs) EXPECT_TRUE(puff->IsPlaying());

  // Even the presses the speakers ignored put the idle prompt back.
  const double due = t + 7 * 2 * kFrame + kNoteLength + 13;
  // The last press came 7 * 2 frames after t; its note and 13 s more then pass. If only the first
  // press had counted, a prompt would have sounded 14 frames earlier and failed the next check.
  RunUntil(due);
  EXPECT_TRUE(PromptsSince(t).empty());
  Run(2 * kFrame);
  EXPECT_EQ(PromptsSince(t).size(), 1u);
}

TEST_F(MusicPanelTest, TheSpeakersBurstOnceTheirPulseIsOver) {
  const double t = Now();
  Press(0);
  const double pulse = game::Notes::kPulseSeconds + game::Notes::kSpringSeconds;
  RunUntil(t + pulse - kFrame);
  for (engine::ParticleSystem* puff : puffs) EXPECT_FALSE(puff->IsPlaying());
  RunUntil(t + pulse + 2 * kFrame);
  for (engine::ParticleSystem* puff : puffs) EXPECT_TRUE(puff->IsPlaying());
}

TEST_F(MusicPanelTest, ANotePressedMidJumpStartsAgainFromRest) {
  const float rest = NoteY(2);
  const float otherRest = NoteY(5);
  Press(2);
  Run(0.25);
  EXPECT_GT(NoteY(2), rest);
  const double again = Now();
  Press(2);
  // No frame has run since the press, so the drop back to rest belongs to the press itself.
  EXPECT_FLOAT_EQ(NoteY(2), rest);
  Press(5);  // another note starts beside it
  RunUntil(again + 0.5);
  // A jump restarted from its mid-air height would stand above rest + 0.5 here.
  EXPECT_NEAR(NoteY(2), rest + 0.5f, 1e-4);
  EXPECT_NEAR(NoteY(5), otherRest + 0.5f, 1e-4);
  RunUntil(again + 2);
  EXPECT_FLOAT_EQ(NoteY(2), rest);
  EXPECT_FLOAT_EQ(NoteY(5), otherRest);
}

TEST_F(MusicPanelTest, TheCharacterTurnsHappyOnlyWhenItIsNotAlready) {
  engine::SkeletalAnimation& singer = Character(kMusicPanel);
  Press(0);
  const engine::TrackEntry* happy = singer.AnimationState().GetCurrent(0);
  EXPECT_EQ(Playing(singer), "happy");
  Run(0.5);
  Press(1);
  // The same entry pointer shows that the animation was left running; a restart would have put a
  // new entry on the track.
  EXPECT_EQ(singer.AnimationState().GetCurrent(0), happy);
  Run(kMainAnimation);
  EXPECT_EQ(Playing(singer), "idle");
  Press(2);
  EXPECT_EQ(Playing(singer), "happy");
}

TEST_F(MusicPanelTest, ANotePressedAsThePanelSlidesAwayCheersItsOwnCharacter) {
  // The animal level, current at once, has no character; its panel shows
  // only when the half-second slide ends.
  carousel->OnSwipeButtonClick(+1);
  engine.RunFrame(kFrame);
  ASSERT_EQ(levels->Curent(), &LevelAt(kAnimalPanel));
  // Only errors logged from the press onwards count in the check below.
  engine::Log::Clear();
  const double t = Now();
  Press(4);
  EXPECT_EQ(ClipsSince(t, "notu sound/"), std::vector<std::string>{"notu sound/05"});
  EXPECT_EQ(Playing(Character(kMusicPanel)), "happy");
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace test
