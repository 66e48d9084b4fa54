// The family's own voice from the command line: a folder of recorded lines
// imported, the game started again, and the phone speaking with them.
#include <gtest/gtest.h>

#include "e2e/toyphone_run.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/loudness.h"
#include "support/spoken_word.h"
#include "support/temp_folder.h"

namespace {

using e2e::At;
using e2e::kFrame;
using e2e::ToyphoneRun;

// A grandparent's cat, imported; then a press on the cat plays it, and the
// cat's call follows it by its own length; the cow keeps the built line.
TEST(Voices, AnImportedLinePlaysAfterARestartAndTimesItsFollowUp) {
  test::TempFolder shared("shared");
  const test::SpokenWord word{.amplitude = 0.05, .word = 1.6};
  word.WriteWav(shared.Path() / "ENG" / "34.wav");
  shared.Write("ENG/35.mp3", "not a sound");
  ToyphoneRun run;
  run.SetOptions({"--import-voices", shared.Path().string()});
  EXPECT_EQ(run.Run({}, 1), 1) << run.Errors();
  EXPECT_NE(run.Output().find("took ENG/34.wav"), std::string::npos) << run.Output();
  EXPECT_NE(run.Output().find("refused ENG/35.mp3: is not a WAV or Ogg file"), std::string::npos) << run.Output();

  run.SetOptions({});
  std::vector<std::string> script;
  const double at = e2e::GoToPanel(4, script);
  script.push_back(At(at, "tap AnimalPanel/Button3"));
  script.push_back(At(at + 5, "tap AnimalPanel/Button0"));
  ASSERT_EQ(run.Run(script, at + 8), 0) << run.Errors();
  std::optional<double> cat = run.FirstStart("voices/ENG/34", at - kFrame);
  ASSERT_TRUE(cat) << "the recorded cat";
  EXPECT_NEAR(*cat, at, kFrame);
  EXPECT_FALSE(run.FirstStart("Voices/ENG/34")) << "never the built cat";
  std::optional<e2e::AudioEvent> call = run.FirstStartUnder("AnimalSound/", at);
  ASSERT_TRUE(call);
  // The recording is the word and its 30 ms margins.
  EXPECT_NEAR(call->time, at + word.word + 0.06, 0.1) << "the call follows the recorded line's end";
  EXPECT_TRUE(run.FirstStart("Voices/ENG/31", at + 5 - kFrame)) << "the cow's built line";
}

// Recorded in the game through the grown-up's gate by script lines, the
// microphone hearing a file: after a restart, the cat speaks with the
// take at the voices' loudness, trimmed to the word; the cow is unchanged.
TEST(Voices, ALineRecordedThroughTheGatePlaysAfterARestart) {
  test::TempFolder said("said");
  const test::SpokenWord word{.amplitude = 0.05, .lead = 3, .word = 1.2, .trail = 3};
  word.WriteWav(said.Path() / "cat.wav");
  ToyphoneRun run;
  run.SetOptions({"--microphone", (said.Path() / "cat.wav").string()});
  const std::vector<std::string> recording = {
      At(1.5, "tap PlayButton"),
      At(4.5, "tap SettingsButton"),
      At(6, "hold RecordingEntry 3.5"),  // the gate's hold, then its dots
      At(10, "dots"),
      At(10.5, "tap ArrowLeft"),
      At(12, "tap AnimalPanel/Button3"),  // the game says the cat: the line to record
      At(12.5, "tap RecordingMode/Panel/record"),
      At(16.5, "tap RecordingMode/Panel/stop"),
      At(18.5, "tap RecordingMode/Panel/keep"),
  };
  ASSERT_EQ(run.Run(recording, 19), 0) << run.Errors();
  ASSERT_TRUE(run.FirstStart("take/ENG/34")) << "the take is heard back at once\n" << run.Errors();

  const std::filesystem::path stored = run.PrefsFolder() / "voices" / "ENG" / "34.wav";
  engine::DecodedAudio decoded = engine::DecodeAudioFile(stored);
  ASSERT_TRUE(decoded.Ok()) << decoded.error;
  const engine::Loudness loudness = engine::MeasureLoudness(decoded.Mono(), decoded.sampleRate);
  EXPECT_NEAR(loudness.integrated, -17, 1);
  EXPECT_LE(loudness.truePeak, -1);
  const double length = static_cast<double>(decoded.samples.size()) / decoded.sampleRate;
  EXPECT_NEAR(length, word.word + 0.06, 0.05) << "trimmed to the word";

  run.SetOptions({});
  std::vector<std::string> script;
  const double at = e2e::GoToPanel(4, script);
  script.push_back(At(at, "tap AnimalPanel/Button3"));
  script.push_back(At(at + 5, "tap AnimalPanel/Button0"));
  ASSERT_EQ(run.Run(script, at + 8), 0) << run.Errors();
  EXPECT_TRUE(run.FirstStart("voices/ENG/34", at - kFrame));
  std::optional<e2e::AudioEvent> call = run.FirstStartUnder("AnimalSound/", at);
  ASSERT_TRUE(call);
  EXPECT_NEAR(call->time, at + length, 0.05);
  EXPECT_TRUE(run.FirstStart("Voices/ENG/31", at + 5 - kFrame)) << "the cow's built line";
}

}  // namespace
