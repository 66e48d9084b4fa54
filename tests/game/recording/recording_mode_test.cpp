#include "game/recording/recording_mode.h"

#include "engine/audio/file_microphone.h"
#include "engine/audio/microphone_system.h"
#include "engine/ui/input_router.h"
#include "game/sound_families/voices_controller.h"
#include "support/headless_game.h"
#include "support/playing_voice.h"
#include "support/spoken_word.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class RecordingModeTest : public test::HeadlessGame {
 protected:
  RecordingModeTest() {
    Clip("Voices/ENG/34", 0.7);
    Clip("knopki/Play", 0.9);
    Clip("cheer/Jump1", 0.5);
  }
  /// The microphone hears `word`, from its first second on.
  void Hear(const test::SpokenWord& word) {
    word.WriteWav(resources.Path() / "microphone.wav");
    engine::TheMicrophone().SetDevice(std::make_unique<engine::FileMicrophone>(resources.Path() / "microphone.wav"));
  }
  /// A press on the mode's picture `name`, through the input routing, and
  /// a frame for it to land.
  void Tap(const std::string& name) {
    std::optional<engine::Vector2> at = engine.FindSystem<engine::InputRouter>()->FindTapPoint("Panel/" + name);
    ASSERT_TRUE(at) << name << " is not on screen";
    engine.Input().Tap(*at);
    Run(1.0 / 60, 1.0f / 60);
  }
  bool Shown(const std::string& name) {
    return engine.FindSystem<engine::InputRouter>()->FindTapPoint("Panel/" + name).has_value();
  }
  RecordingMode& Open() {
    RecordingMode& mode = RecordingMode::Open();
    Run(1.0 / 60, 1.0f / 60);
    return mode;
  }
  const RecordedLine cat{Local::ENG, Voices::Cat};
};

// The whole road of a recording: the game says the cat, the grown-up
// records, hears it back at once, keeps it; leaving closes the microphone;
// the cat then speaks with the recording.
TEST_F(RecordingModeTest, RecordHearKeepThenTheLinePlaysTheRecording) {
  const test::SpokenWord word{.lead = 0.5, .word = 1.0, .trail = 2};
  Hear(word);
  RecordingMode& mode = Open();
  EXPECT_TRUE(engine::TheMicrophone().IsOpen());
  VoicesController::Play(Voices::Cat);
  Tap("record");
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::Recording);
  EXPECT_FALSE(Shown("record"));
  Run(2.5, 1.0f / 30);
  Tap("stop");
  ASSERT_EQ(mode.CurrentState(), RecordingMode::State::Heard) << mode.Take().Why();
  EXPECT_NEAR(mode.Take().Seconds(), word.word + 0.06, 0.05);
  EXPECT_NEAR(mode.Take().loudness.integrated, -17, 0.5);
  EXPECT_FALSE(fs::exists(VoiceRecordings::FileOf(cat))) << "nothing is kept before Keep";
  Tap("keep");
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::Choosing);
  EXPECT_TRUE(fs::is_regular_file(VoiceRecordings::FileOf(cat)));
  const double kept = mode.Take().Seconds();
  Tap("close");  // the mode is gone after this frame
  EXPECT_FALSE(engine::TheMicrophone().IsOpen());
  EXPECT_FALSE(RecordingMode::Current());
  EXPECT_NEAR(VoicesController::Play(Voices::Cat), kept, 1e-3);
  EXPECT_EQ(test::PlayingVoice(), "voices/ENG/34");
}

// Silence is refused with a picture and a sound; the built line stays.
TEST_F(RecordingModeTest, ASilentTakeIsRefusedAndTheOldLineStays) {
  Hear(test::SpokenWord{.amplitude = 0});
  RecordingMode& mode = Open();
  VoicesController::Play(Voices::Cat);
  Tap("record");
  Run(1.5, 1.0f / 30);
  Tap("stop");
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::Choosing);
  EXPECT_EQ(mode.Take().refusal, engine::TakeRefusal::Silence);
  EXPECT_TRUE(Shown("refused"));
  EXPECT_FALSE(fs::exists(VoiceRecordings::FileOf(cat)));
  Run(2.5, 1.0f / 30);
  EXPECT_FALSE(Shown("refused")) << "the picture goes after a while";
  EXPECT_TRUE(Shown("record"));
}

// Left listening, the mode stops by itself and keeps the longest line.
TEST_F(RecordingModeTest, AForgottenTakeStopsByItselfCutToTheLongestLine) {
  Hear(test::SpokenWord{.lead = 0.2, .word = 40});
  RecordingMode& mode = Open();
  VoicesController::Play(Voices::Cat);
  Tap("record");
  Run(RecordingMode::kLongestTake + 1, 1.0f / 20);
  ASSERT_EQ(mode.CurrentState(), RecordingMode::State::Heard);
  EXPECT_NEAR(mode.Take().Seconds(), engine::VoiceTakeRules{}.longestSeconds, 0.001);
}

TEST_F(RecordingModeTest, WithoutAMicrophoneAPictureSaysSoAndTheVoicesPlayOn) {
  RecordingMode& mode = Open();
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::NoMicrophone);
  EXPECT_TRUE(Shown("no_microphone"));
  EXPECT_FALSE(Shown("record"));
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
  Tap("close");
  EXPECT_FALSE(RecordingMode::Current());
}

// What a browser opens when its permission is refused: a microphone that never hears.
class DeafMicrophone : public engine::Microphone {
 public:
  bool Open() override { return _open = true; }
  void Close() override { _open = false; }
  bool IsOpen() const override { return _open; }
  int SampleRate() const override { return 22050; }
  void Take(double, std::vector<float>&) override {}

 private:
  bool _open = false;
};

TEST_F(RecordingModeTest, AMicrophoneThatNeverHearsIsShownAsNoneAndClosed) {
  engine::TheMicrophone().SetDevice(std::make_unique<DeafMicrophone>());
  RecordingMode& mode = Open();
  VoicesController::Play(Voices::Cat);
  Tap("record");
  Run(RecordingMode::kDeafSeconds + 0.5, 1.0f / 30);
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::NoMicrophone);
  EXPECT_TRUE(Shown("no_microphone"));
  EXPECT_FALSE(Shown("stop"));
  EXPECT_FALSE(engine::TheMicrophone().IsOpen());
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
}

// Before any line was said there is nothing to record: refused, not listened.
TEST_F(RecordingModeTest, RecordBeforeALineIsChosenIsRefused) {
  Hear(test::SpokenWord{});
  RecordingMode& mode = Open();
  Tap("record");
  EXPECT_EQ(mode.CurrentState(), RecordingMode::State::Choosing);
  EXPECT_TRUE(Shown("refused"));
}

TEST_F(RecordingModeTest, EraseGivesTheBuiltLineBack) {
  ASSERT_EQ(VoiceRecordings::Keep(cat, engine::FinishVoiceTake(test::SpokenWord{}.Samples(), 22050)), "");
  Hear(test::SpokenWord{});
  Open();
  VoicesController::Play(Voices::Cat);
  Tap("erase");
  EXPECT_FALSE(fs::exists(VoiceRecordings::FileOf(cat)));
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
}

}  // namespace
