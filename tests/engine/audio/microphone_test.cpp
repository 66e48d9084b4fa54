/*
 * Drives a microphone that plays a WAV file as if it were being spoken, first by itself through
 * Take and then behind the engine's microphone system, where RunFrame brings in the sound of that
 * frame. The WAVs written with the helper run at 22050 Hz, so a frame's length converts straight
 * into a sample count. The system tests go from shut to open to closed again, and then try an
 * engine that was given no device.
 */
#include <gtest/gtest.h>

#include "engine/audio/file_microphone.h"
#include "engine/audio/microphone_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"
#include "support/wav_writer.h"

namespace {

// Frames of uneven lengths hear the file's samples exactly, one after
// another, then silence; each Open starts the file again.
TEST(FileMicrophone, HearsTheFileInGameTimeFromEachOpen) {
  test::TempFolder folder;
  const auto file = folder.Path() / "said.wav";
  test::WriteWav(file, 0.5);
  engine::FileMicrophone microphone(file);
  ASSERT_TRUE(microphone.Open());
  EXPECT_EQ(microphone.SampleRate(), 22050);
  std::vector<float> heard;
  for (double frame : {1 / 60.0, 1 / 30.0, 0.1, 1 / 60.0}) microphone.Take(frame, heard);
  // The frames come to 1/6 s, about 3675 samples. A 1/60 s frame is 367.5 samples, so the half has
  // to carry over from one Take to the next or the total falls short.
  EXPECT_EQ(heard.size(), static_cast<size_t>((1 / 60.0 + 1 / 30.0 + 0.1 + 1 / 60.0) * 22050));
  const size_t before = heard.size();
  // Only about a third of a second of the file is left, yet Take appends the full 22050 samples,
  // zeros after the end.
  microphone.Take(1.0, heard);
  EXPECT_EQ(heard.size(), before + 22050);
  EXPECT_EQ(heard.back(), 0.0f) << "silence after the file's end";
  EXPECT_NE(*std::max_element(heard.begin(), heard.end()), 0.0f);
  std::vector<float> again;
  ASSERT_TRUE(microphone.Open());
  microphone.Take(0.5, again);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), heard.begin()));
}

TEST(FileMicrophone, AFileThatIsNoMicrophonesSoundDoesNotOpen) {
  test::TempFolder folder;
  // A well-formed WAV at 100 Hz, so it fails for another cause than the plain text in noise.wav.
  const std::string slow = engine::WavBytes(engine::AudioClip("slow", 100, 1, std::vector<int16_t>(100, 1000)));
  for (const char* name : {"noise.wav", "slow.wav"}) {
    engine::FileMicrophone microphone(folder.Write(name, name == std::string("slow.wav") ? slow : "not a sound"));
    EXPECT_FALSE(microphone.Open()) << name;
    EXPECT_FALSE(microphone.IsOpen());
    EXPECT_NE(microphone.Problem().find(name), std::string::npos) << microphone.Problem();
  }
}

// The engine's microphone is shut until asked, hears only while open, and
// counts every time it was opened.
TEST(MicrophoneSystem, HearsOnlyWhileOpenAndCountsItsOpenings) {
  test::TempFolder folder;
  test::WriteWav(folder.Path() / "said.wav", 2.0);
  engine::Engine engine;
  engine::MicrophoneSystem& microphone = engine::InstallMicrophone(engine);
  microphone.SetDevice(std::make_unique<engine::FileMicrophone>(folder.Path() / "said.wav"));
  engine.RunFrame(0.1f);
  EXPECT_TRUE(microphone.Heard().empty());
  EXPECT_EQ(microphone.OpenCount(), 0);
  ASSERT_TRUE(engine::TheMicrophone().Open());
  engine.RunFrame(0.1f);
  // Heard holds one frame's sound, not a running total: 0.1 s at 22050 Hz is 2205 samples.
  EXPECT_EQ(microphone.Heard().size(), 2205u);
  EXPECT_GT(microphone.Level(), 0.1f);
  microphone.Close();
  engine.RunFrame(0.1f);
  EXPECT_TRUE(microphone.Heard().empty());
  EXPECT_EQ(microphone.Level(), 0.0f);
  EXPECT_EQ(microphone.OpenCount(), 1);
}

TEST(MicrophoneSystem, WithoutAMicrophoneOpeningFailsWithOneWarning) {
  engine::Log::Clear();
  engine::Engine engine;
  engine::MicrophoneSystem& microphone = engine::InstallMicrophone(engine);
  EXPECT_FALSE(microphone.Open());
  EXPECT_FALSE(microphone.IsOpen());
  EXPECT_TRUE(engine::Log::Contains("microphone: this machine has no microphone", engine::LogLevel::Warning));
  engine.RunFrame(0.1f);
  EXPECT_TRUE(microphone.Heard().empty());
}

}  // namespace
