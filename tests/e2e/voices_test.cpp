// The family's own voice from the command line: a folder of recorded lines
// imported, the game started again, and the phone speaking with them.
#include <gtest/gtest.h>

#include "e2e/recorded_cat.h"
#include "e2e/toyphone_run.h"
#include "support/spoken_word.h"
#include "support/temp_folder.h"

namespace {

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
  std::optional<e2e::StoredLine> stored = e2e::StoredCat(run);
  ASSERT_TRUE(stored);
  // The word, its silent syllable ends cut, and 30 ms margins.
  EXPECT_NEAR(stored->seconds, word.word, 0.1);
  e2e::ExpectTheRecordedCat(run, stored->seconds);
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
  ASSERT_EQ(run.Run(e2e::RecordTheCat(), 19), 0) << run.Errors();
  ASSERT_TRUE(run.FirstStart("take/ENG/34")) << "the take is heard back at once\n" << run.Errors();

  std::optional<e2e::StoredLine> stored = e2e::StoredCat(run);
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->loudness.integrated, -17, 1);
  EXPECT_LE(stored->loudness.truePeak, -1);
  EXPECT_NEAR(stored->seconds, word.word, 0.1) << "trimmed to the word";
  run.SetOptions({});
  e2e::ExpectTheRecordedCat(run, stored->seconds);
}

}  // namespace
