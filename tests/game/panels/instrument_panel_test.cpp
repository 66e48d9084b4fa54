/*
 * Follows an instrument press through its chain: the voice speaks over a held idle pose, at its
 * end the sparkles and lights come on, the tune and the playing animation start once the lights
 * are up, and at the end everything returns to idle. Other tests interrupt the chain at different
 * points and check that the cancelled tune never sounds. Buttons 9 to 11 skip the chain and start
 * a full dance at once. Tune starts are read from the journal and later deadlines counted from
 * them, as they depend on when the fade is finished.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "panels_fixture.h"

namespace test {
namespace {

using game::Voices;

class InstrumentPanelTest : public PanelsTest {
 protected:
  InstrumentPanelTest() {
    ShowPanel(kInstrumentPanel);
    Run(1.5);
  }
  engine::SkeletalAnimation& Musician() { return Character(kInstrumentPanel); }
  // The lights are sprites, so their alpha tells their state: 0 is out, 1 is fully lit, and values
  // between mean a fade is running.
  float TopLight() const { return Alpha(*dispatcher->Studio.TopLight); }
  float FloorLight() const { return Alpha(*dispatcher->Studio.FloorLight); }
};

TEST_F(InstrumentPanelTest, TheVoiceComesFirstThenTheLightsThenTheTune) {
  const double t = Now();
  Press(0);
  const double voice = VoiceLength(Voices::Drum);
  EXPECT_EQ(Starts(VoicePath(Voices::Drum)), std::vector<double>{t});
  EXPECT_EQ(Playing(Musician()), "idle_drum");

  // Stops one frame before the voice ends, to show that nothing lights up early.
  RunUntil(t + voice - kFrame);
  EXPECT_FALSE(sparkles->IsPlaying());
  EXPECT_FLOAT_EQ(TopLight(), 0);
  RunUntil(t + voice);
  EXPECT_TRUE(sparkles->IsPlaying());
  // The end of the voice starts only the sparkles and the fade; the tune has to wait for the
  // light.
  EXPECT_TRUE(Starts("instrument sound/Baraban").empty());

  // The tune starts once the top light is fully on, 0.4 s later.
  RunUntil(t + voice + 0.5);
  ASSERT_EQ(Starts("instrument sound/Baraban").size(), 1u);
  const double tune = Starts("instrument sound/Baraban")[0];
  // Together with the count at 0.5 s this places the start between 0.4 and 0.5 s after the voice.
  EXPECT_GE(tune, t + voice + 0.4);
  EXPECT_FLOAT_EQ(TopLight(), 1);
  EXPECT_FLOAT_EQ(FloorLight(), 1);
  EXPECT_EQ(Playing(Musician()), "drum");

  // When the drumming ends the lights go out and the idle pose loops.
  RunUntil(tune + kMainAnimation + kFrame);
  EXPECT_EQ(Playing(Musician()), "idle_drum");
  EXPECT_FALSE(sparkles->IsEmitting());
  // The extra half second is for the fade to finish; the pose and the sparkles have changed
  // already.
  RunUntil(tune + kMainAnimation + 0.5);
  EXPECT_FLOAT_EQ(TopLight(), 0);
  EXPECT_FLOAT_EQ(FloorLight(), 0);
}

TEST_F(InstrumentPanelTest, EachInstrumentNamesItselfThenPlaysItsTuneWithItsAnimations) {
  struct Row {
    Voices voice;
    const char* tune;
    const char* main;
    const char* idle;
    // How many times the main animation runs before the idle one returns; the double bass is the
    // only one with two.
    int plays;
  };
  const Row rows[] = {
      {Voices::Drum, "Baraban", "drum", "idle_drum", 1},
      {Voices::ElectricGuitar, "Gitara", "guitar", "idle_guitar", 1},
      {Voices::Keytar, "Sintezator", "synth", "idle_synth", 1},
      {Voices::Dishes, "Sumbalu", "cymbals", "idle_cymb", 1},
      {Voices::Violin, "Skripka", "violin", "idle_violin", 1},
      {Voices::Contrabass, "Kontrabas", "contrabas", "idle_contrabas", 2},
      {Voices::Saxophone, "Saksafon", "saxophone", "idle_saxophone", 1},
      {Voices::Trumpet, "Tryba", "trumpet", "idle_trumpet", 1},
      {Voices::Tambourine, "Buben", "buben", "idle_buben", 1},
  };
  for (int i = 0; i < 9; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.tune);
    const double t = Now();
    Press(i);
    EXPECT_EQ(Starts(VoicePath(row.voice)), std::vector<double>{t});
    EXPECT_EQ(Playing(Musician()), row.idle) << "held while the voice speaks";
    RunUntil(t + VoiceLength(row.voice) + 0.5);
    const std::vector<double> tunes = Starts(std::string("instrument sound/") + row.tune);
    // Has to be an ASSERT, since tunes[0] is read below.
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_EQ(Playing(Musician()), row.main);
    // For the double bass this is two lengths of the animation plus half a second for the lights
    // to go out.
    RunUntil(tunes[0] + row.plays * kMainAnimation + 0.5);
    EXPECT_EQ(Playing(Musician()), row.idle) << "looped after playing";
    EXPECT_FLOAT_EQ(TopLight(), 0);
    Run(1);
  }
}

TEST_F(InstrumentPanelTest, APressDuringATunePutsTheLightsOutUntilItsOwnTune) {
  Press(0);
  Run(VoiceLength(Voices::Drum) + 0.5);
  ASSERT_FLOAT_EQ(TopLight(), 1);
  ASSERT_TRUE(sparkles->IsEmitting());
  const double t = Now();
  // The tune has been playing for a moment: the lights took 0.4 s of the 0.5 s after the voice.
  Press(1);
  EXPECT_FALSE(sparkles->IsEmitting());
  RunUntil(t + 0.5);
  // The new voice lasts at least 1.5 s, so at this point its own lights cannot have come on yet
  // and the zero is due to the press.
  EXPECT_FLOAT_EQ(TopLight(), 0);
  EXPECT_FLOAT_EQ(FloorLight(), 0);
}

TEST_F(InstrumentPanelTest, APressWhileTheLightsFadeInKeepsTheFirstTuneFromStarting) {
  const double t = Now();
  Press(0);
  // An eighth of a second into the 0.4 s fade: the lights are on their way, but the tune has not
  // started.
  RunUntil(t + VoiceLength(Voices::Drum) + 0.125);
  const double second = Now();
  Press(1);
  RunUntil(second + VoiceLength(Voices::ElectricGuitar) + 0.5);
  EXPECT_TRUE(Starts("instrument sound/Baraban").empty());
  EXPECT_EQ(Starts(VoicePath(Voices::ElectricGuitar)), std::vector<double>{second});
  EXPECT_EQ(Starts("instrument sound/Gitara").size(), 1u);
  EXPECT_EQ(Playing(Musician()), "guitar");
}

TEST_F(InstrumentPanelTest, AResetBeforeTheTuneCancelsIt) {
  // During the voice the follow-up is cancelled; while the lights fade in,
  // the lights-on step already ran and its tune is held back.
  for (const double after : {0.5, VoiceLength(Voices::Drum) + 0.125}) {
    SCOPED_TRACE(after);
    // Shown anew in each pass, because the reset at the end of the first one has moved on to the
    // colour panel's background.
    ShowPanel(kInstrumentPanel);
    Run(1.5);
    const double t = Now();
    Press(0);
    RunUntil(t + after);
    // Changing to another panel's background is the reset meant here; no button is pressed.
    carousel->SetDefaultBg(game::IndexOf(kColorPanel));
    // One second after the voice is well past the 0.4 s fade, so a tune that had survived would be
    // in the journal by now.
    RunUntil(t + VoiceLength(Voices::Drum) + 1);
    EXPECT_TRUE(Starts("instrument sound/Baraban").empty());
  }
}

TEST_F(InstrumentPanelTest, TheDoubleBassPlaysTwiceAndTheLightsGoOutAfterTheSecond) {
  const double t = Now();
  Press(5);
  RunUntil(t + VoiceLength(Voices::Contrabass) + 0.5);
  ASSERT_EQ(Starts("instrument sound/Kontrabas").size(), 1u);
  const double tune = Starts("instrument sound/Kontrabas")[0];
  EXPECT_EQ(Playing(Musician()), "contrabas");

  RunUntil(tune + kMainAnimation + 0.5);
  EXPECT_EQ(Playing(Musician()), "contrabas");
  // The second run has begun again from zero. A single entry running on would show kMainAnimation
  // + 0.5 here.
  EXPECT_LT(Musician().AnimationState().GetCurrent(0)->TrackTime(), kMainAnimation);
  EXPECT_FLOAT_EQ(TopLight(), 1);

  RunUntil(tune + 2 * kMainAnimation + 0.5);
  EXPECT_EQ(Playing(Musician()), "idle_contrabas");
  EXPECT_FLOAT_EQ(TopLight(), 0);
}

TEST_F(InstrumentPanelTest, AFullDanceRunsUntilItsTuneEnds) {
  struct Dance {
    const char* tune;
    const char* dance;
    const char* boxes;
  };
  // In button order from 9; only the third dance moves the speaker boxes with animation2.
  const Dance dances[] = {{"music/Nota1_instrument_folk", "full_dance_folk", "animation"},
                          {"music/Nota2_instrument_pop", "full_dance_pop", "animation"},
                          {"music/Nota3_instrument_ska", "full_dance_ska", "animation2"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Dance& d = dances[i];
    const double t = Now();
    Press(9 + i);
    EXPECT_EQ(Starts(d.tune), std::vector<double>{t});
    EXPECT_EQ(Playing(Musician()), d.dance);
    for (const auto& box : dispatcher->SoundBoxes) EXPECT_EQ(Playing(*box), d.boxes);
    EXPECT_TRUE(dispatcher->Studio.Animator->Enabled());
    EXPECT_TRUE(floorSparks->IsPlaying());

    // The dance is tied to the length of the tune, so it is still on one frame before the end and
    // over at the end itself.
    RunUntil(t + kDanceTunes[i] - kFrame);
    EXPECT_EQ(Playing(Musician()), d.dance);
    RunUntil(t + kDanceTunes[i]);
    EXPECT_EQ(Playing(Musician()), "idle");
    for (const auto& box : dispatcher->SoundBoxes) EXPECT_EQ(Playing(*box), "");
    EXPECT_FALSE(dispatcher->Studio.Animator->Enabled());
    EXPECT_FALSE(floorSparks->IsEmitting());

    // The show's sprites fade out but its backdrop light; the top light never lit.
    Run(0.25);
    EXPECT_FLOAT_EQ(Alpha(*showBeam), 0);
    EXPECT_FLOAT_EQ(Alpha(*keptLight), 1);
    EXPECT_FLOAT_EQ(TopLight(), 0);
    EXPECT_FALSE(sparkles->IsPlaying());
    // The fade left the beam at 0. Without making it opaque again, the next pass would find 0
    // whether or not its fade had run.
    showBeam->SetColor({1, 1, 1, 1});
    Run(1);
  }
}

}  // namespace
}  // namespace test
