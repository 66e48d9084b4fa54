/*
 * Plays clips of known lengths through a small key family and checks what reaches the audio
 * source, the start and stop events and the audio journal. The fixture writes the clips and
 * listens to both events; a test then plays, runs frames and compares times on the game clock. The
 * controller is used through static calls, so a test and its handlers look at the same source,
 * cache and volume.
 */
#include "game/base/sound_controller.h"

#include "engine/audio/audio_system.h"

#include "game/sound_families/voices_controller.h"
#include "support/headless_game.h"

namespace game {

// A family of the tests' own, showing the protected set operations.
enum class TestKey : int { A, B, C };

template <>
struct SoundFamily<TestKey> {
  static void SetUp() {
    static StateEvent<float> channel;  // no one changes it
    SoundController<TestKey>::SetUpFamily("test", false, 1, channel);
  }
};

class TestController : public SoundController<TestKey> {
 public:
  using SoundController::GetAudioClip;
  using SoundController::Play;
  using SoundController::PlaySet;
  using SoundController::PlaySetAtOneTime;
  using SoundController::PlaySomeOf;
  using SoundController::Source;
};

}  // namespace game

// The position in the list is the key's value, so the order must follow the enum: TestKey::C is 2
// and finds "C", which gives the clip path "test/C".
template <>
struct engine::EnumTraits<game::TestKey> {
  static constexpr std::string_view names[] = {"A", "B", "C"};
};

namespace {

using game::TestController;
using game::TestKey;

class SoundControllerTest : public test::HeadlessGame {
 protected:
  SoundControllerTest() {
    // The three lengths differ, so a returned duration or a stop time tells which clips were
    // played.
    Clip("test/A", 1.0);
    Clip("test/B", 2.0);
    Clip("test/C", 0.5);
    TestController::OnStartPlay().Subscribe(&starts, [this] { ++starts; });
    TestController::OnStopPlay().Subscribe(&stops, [this] { stopTimes.push_back(engine::GameTime()); });
  }
  std::string Playing() {
    auto& source = TestController::Source();
    return source.IsPlaying() ? source.Clip()->Name() : "";
  }
  int starts = 0;
  // Serves as the subscription's owner key through its address; the stops themselves are counted
  // by the size of stopTimes.
  int stops = 0;
  std::vector<double> stopTimes;
};

TEST_F(SoundControllerTest, FirstPlayLoadsAndCachesTheClip) {
  EXPECT_FLOAT_EQ(TestController::Play(TestKey::A), 1.0f);
  EXPECT_EQ(Playing(), "test/A");
  Run(2);
  // The family's cache is now all that holds the clip, and its file is gone:
  // only a clip kept by the family can play again.
  TestController::Source().SetClip(nullptr);
  RemoveClip("test/A");
  EXPECT_FLOAT_EQ(TestController::Play(TestKey::A), 1.0f);
  EXPECT_EQ(Playing(), "test/A");
}

TEST_F(SoundControllerTest, PlaySetAtOneTimeStartsEveryClipAsAOneShotBesideTheSource) {
  TestController::Play(TestKey::B);
  TestController::SetVolume(0.5f);
  Run(0.5);
  const double t = engine::GameTime();
  TestController::PlaySetAtOneTime({TestKey::A, TestKey::C});
  std::vector<std::pair<std::string, float>> shots;
  for (const auto& entry : engine.FindSystem<engine::AudioSystem>()->Journal().Entries()) {
    if (entry.event == engine::AudioEvent::OneShot) {
      EXPECT_DOUBLE_EQ(entry.time, t);
      shots.emplace_back(entry.clip, entry.volume);
    }
  }
  EXPECT_EQ(shots, (std::vector<std::pair<std::string, float>>{{"test/A", 1.0f}, {"test/C", 1.0f}}))
      << "at volume 1, whatever the family's";
  EXPECT_EQ(Playing(), "test/B") << "the family's source plays on";
  RemoveClip("test/C");
  EXPECT_NO_THROW(TestController::PlaySetAtOneTime({TestKey::C})) << "a cached clip needs no file";
}

TEST_F(SoundControllerTest, ASecondPlayCutsTheFirstAndRestartsTheCountdown) {
  TestController::Play(TestKey::B);
  Run(0.5);
  TestController::Play(TestKey::A);
  EXPECT_EQ(Playing(), "test/A");
  EXPECT_EQ(starts, 2);
  // B would have ended at 2.0, well inside this run to 3.5, so a single stop shows that its
  // countdown was dropped: 0.5 + 1.0 = 1.5 is A's end.
  Run(3);
  ASSERT_EQ(stopTimes.size(), 1u);
  EXPECT_NEAR(stopTimes[0], 1.5, 0.11) << "one second after the second play";
}

TEST_F(SoundControllerTest, AnEmptySetRaisesStopAtOnce) {
  EXPECT_FLOAT_EQ(TestController::PlaySet(std::vector<TestKey>{}), 0);
  EXPECT_EQ(stopTimes.size(), 1u);
}

TEST_F(SoundControllerTest, PlaySetPlaysOneAfterAnother) {
  Run(1);  // start at t = 1
  EXPECT_FLOAT_EQ(TestController::PlaySet({TestKey::A, TestKey::B, TestKey::C}), 3.5f);
  std::vector<std::pair<double, std::string>> heard{{engine::GameTime(), Playing()}};
  // Fifty frames reach t = 6, past the set's end at 1 + 3.5 = 4.5. The silence after C is logged
  // as one more change, hence at least three entries and not exactly three.
  for (int i = 0; i < 50; ++i) {
    engine.RunFrame(0.1f);
    if (Playing() != heard.back().second) heard.push_back({engine::GameTime(), Playing()});
  }
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0].second, "test/A");
  EXPECT_EQ(heard[1].second, "test/B");
  EXPECT_NEAR(heard[1].first, 2.0, 1e-3);
  EXPECT_EQ(heard[2].second, "test/C");
  EXPECT_NEAR(heard[2].first, 4.0, 1e-3);
  // One start for the set as a whole and one for each of its three clips.
  EXPECT_EQ(starts, 4);
  ASSERT_EQ(stopTimes.size(), 1u);
  EXPECT_NEAR(stopTimes[0], 4.5, 0.11);
}

TEST_F(SoundControllerTest, ASinglePlayEndsARunningSet) {
  TestController::PlaySet({TestKey::A, TestKey::B, TestKey::C});
  Run(1.5);
  TestController::Play(TestKey::A);
  // Left alone, the set would have gone on to C at t = 3, before this run ends at 4.5; the single
  // A started at 1.5 ends at 2.5 instead.
  Run(3);
  EXPECT_EQ(starts, 4) << "set start, A, B, the single A: C never comes";
  ASSERT_EQ(stopTimes.size(), 1u);
  EXPECT_NEAR(stopTimes[0], 2.5, 0.11);
}

TEST_F(SoundControllerTest, ASecondSetReplacesTheFirst) {
  TestController::PlaySet({TestKey::B, TestKey::A});
  Run(0.5);
  TestController::PlaySet({TestKey::C, TestKey::C});
  EXPECT_EQ(Playing(), "test/C");
  Run(5);
  // The first set raised its own start and B's, its A being due only at 2.0; the second raised its
  // own and one for each C, as a repeated key counts twice.
  EXPECT_EQ(starts, 2 + 3);
}

TEST_F(SoundControllerTest, PlaySomeOfOneKeyAlwaysPlaysIt) {
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(TestController::PlaySomeOf(std::vector<TestKey>{TestKey::C}), 0.5f);
  EXPECT_THROW(TestController::PlaySomeOf(std::vector<TestKey>{}), std::invalid_argument);
}

TEST_F(SoundControllerTest, VolumeIsClamped) {
  TestController::SetVolume(1.5f);
  EXPECT_FLOAT_EQ(TestController::Volume(), 1);
  TestController::SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(TestController::Volume(), 0);
}

TEST_F(SoundControllerTest, AMissingClipFailsBeforeAnythingIsHeard) {
  RemoveClip("test/B");
  try {
    TestController::Play(TestKey::B);
    FAIL() << "expected an error";
  } catch (const game::MissingClip& e) {
    EXPECT_NE(std::string(e.what()).find("test/B"), std::string::npos);
  }
  EXPECT_EQ(Playing(), "");
  // Gives the source something to play, so that the failing call below can be seen to silence it.
  TestController::Play(TestKey::A);
  EXPECT_THROW(TestController::Play(TestKey::B), game::MissingClip) << "the empty entry stays cached";
  EXPECT_EQ(Playing(), "") << "the second try stopped the source before failing";
  EXPECT_EQ(TestController::GetAudioClip(TestKey::B), nullptr);
}

TEST_F(SoundControllerTest, StopSilencesButTheCountdownGoesOn) {
  TestController::Play(TestKey::A);
  TestController::Stop();
  EXPECT_EQ(Playing(), "");
  Run(1.5);
  EXPECT_EQ(stopTimes.size(), 1u);
}

}  // namespace
