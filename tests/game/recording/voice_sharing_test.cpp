/*
 * Checks the import and export of voice recordings through folders laid out as a language folder
 * holding files named by a line's number, such as ENG/34.wav. The tests fill a temporary folder,
 * call ImportVoices or ExportVoices, and compare the returned status, the printed report and what
 * VoiceRecordings then holds. For an import, status 0 means all was taken, 1 that some entries
 * were refused, and 2 that the folder itself was refused.
 */
#include "game/recording/voice_sharing.h"

#include "engine/audio/voice_take.h"
#include "engine/audio/wav_writer.h"
#include "game/sound_families/voice_recordings.h"
#include "support/headless_game.h"
#include "support/spoken_word.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class VoiceSharingTest : public test::HeadlessGame {
 protected:
  /// Runs the import, returning its status and what it said.
  std::pair<int, std::string> Import(const fs::path& folder) {
    ::testing::internal::CaptureStdout();
    int status = ImportVoices(folder);
    // Fetching the text also ends the capture. GoogleTest allows one stdout capture at a time, so
    // a capture left open would break the next import.
    return {status, ::testing::internal::GetCapturedStdout()};
  }
  test::TempFolder shared{"shared"};
};

// A very quiet word (amplitude 0.02) and a loud one (0.9) must both end within 0.5 of a loudness
// of -17, so the levelling is tested upwards and downwards.
TEST_F(VoiceSharingTest, TakesEveryWellNamedLineLevelled) {
  test::SpokenWord{.amplitude = 0.02}.WriteWav(shared.Path() / "ENG" / "34.wav");
  test::SpokenWord{.amplitude = 0.9}.WriteWav(shared.Path() / "RUS" / "01.wav");
  auto [status, said] = Import(shared.Path());
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("took ENG/34.wav"), std::string::npos) << said;
  EXPECT_NE(said.find("took RUS/01.wav"), std::string::npos) << said;
  for (const RecordedLine& line : {RecordedLine{Local::ENG, Voices::Cat}, RecordedLine{Local::RUS, Voices::Purple}}) {
    std::shared_ptr<engine::AudioClip> clip = VoiceRecordings::Find(line);
    ASSERT_TRUE(clip) << line.Name();
    std::vector<float> samples;
    // Scales 16-bit samples to the range from -1 to just under 1: 16384 becomes 0.5.
    for (int16_t s : clip->Samples()) samples.push_back(s / 32768.0f);
    const engine::Loudness loudness = engine::MeasureLoudness(samples, clip->SampleRate());
    EXPECT_NEAR(loudness.integrated, -17, 0.5) << line.Name();
    // Tested apart from the loudness, since a take can have the right average and still peak too
    // high.
    EXPECT_LE(loudness.truePeak, -1.0) << line.Name();
    EXPECT_NEAR(clip->Length(), 1.2, 0.07) << "trimmed to the word";
  }
}

// Each bad file is refused by its name and why; the good one beside them is
// taken, and a recording already kept is left as it was.
TEST_F(VoiceSharingTest, RefusesEachBadFileByNameAndChangesNothingElse) {
  // Keep answers with an empty string on success. The checks on the kept file mean nothing without
  // it, hence ASSERT.
  ASSERT_EQ(VoiceRecordings::Keep({Local::ENG, Voices::Four},
                                  engine::FinishVoiceTake(test::SpokenWord{}.Samples(), test::SpokenWord::kRate)),
            "");
  // The bytes before the import, compared at the end to show that the refused 13.wav didn't
  // overwrite them.
  const std::string kept = test::ReadFile(VoiceRecordings::FileOf({Local::ENG, Voices::Four}));
  const fs::path eng = shared.Path() / "ENG";
  test::SpokenWord{}.WriteWav(eng / "34.wav");
  test::SpokenWord{}.WriteWav(eng / "31.mp3");
  test::SpokenWord{}.WriteWav(eng / "cat.wav");
  test::SpokenWord{}.WriteWav(shared.Path() / "XYZ" / "01.wav");
  test::SpokenWord{}.WriteWav(shared.Path() / "01.wav");
  test::SpokenWord{}.WriteWav(eng / "02.wav");
  // One byte over the limit, in a file that still begins as a good WAV, so size is the reason to
  // refuse it.
  fs::resize_file(eng / "02.wav", kLargestImport + 1);
  shared.Write("ENG/03.wav", "RIFF, but no sound");
  // 8000 samples at 4000 Hz make two seconds of sound; the rate is what gets it refused.
  shared.Write("ENG/08.wav", engine::WavBytes(engine::AudioClip("slow", 4000, 1, std::vector<int16_t>(8000, 9000))));
  test::SpokenWord{.amplitude = 0}.WriteWav(eng / "13.wav");  // the room alone, over the kept "Four"
  fs::create_directories(eng / "05");
  fs::create_symlink("06.wav", eng / "06.wav");    // a link to itself
  fs::create_symlink("..", eng / "07.wav");        // a link back up the tree
  fs::create_symlink(".", shared.Path() / "RUS");  // a language folder that is a loop
  auto [status, said] = Import(shared.Path());
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("took ENG/34.wav"), std::string::npos) << said;
  // Each text is only the start of a refusal, so the rest of its wording may change without
  // breaking the test.
  for (const char* refused :
       {"ENG/31.mp3: is not a WAV or Ogg", "ENG/cat.wav: is not named by a line's number", "XYZ/01.wav: is in 'XYZ'",
        "01.wav: is not in a language's folder", "ENG/02.wav: is too big", "ENG/03.wav: can't be read as sound",
        "ENG/08.wav: can't be read as sound (a rate of 4000 Hz", "ENG/13.wav: it is", "ENG/05: is a folder",
        "ENG/06.wav: is a symbolic link", "ENG/07.wav: is a symbolic link", "RUS: is a symbolic link"}) {
    EXPECT_NE(said.find(std::string("refused ") + refused), std::string::npos) << refused << "\n" << said;
  }
  std::vector<std::string> recordings;
  for (const auto& entry : fs::recursive_directory_iterator(VoiceRecordings::Folder())) {
    if (entry.is_regular_file()) recordings.push_back(fs::relative(entry.path(), VoiceRecordings::Folder()).string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(recordings.begin(), recordings.end());
  EXPECT_EQ(recordings, (std::vector<std::string>{"ENG/13.wav", "ENG/34.wav"}));
  EXPECT_EQ(test::ReadFile(VoiceRecordings::FileOf({Local::ENG, Voices::Four})), kept);
}

// The second case is a link to a folder that does exist: it is refused for being a link. Neither
// refusal may create the recordings folder.
TEST_F(VoiceSharingTest, AFolderThatIsNoneIsRefusedWithStatusTwo) {
  EXPECT_EQ(Import(shared.Path() / "absent").first, 2);
  fs::create_symlink(shared.Path(), prefs.Path() / "link");
  EXPECT_EQ(Import(prefs.Path() / "link").first, 2);
  EXPECT_FALSE(fs::exists(VoiceRecordings::Folder()));
}

TEST_F(VoiceSharingTest, AnExportedFolderImportsAsTheSameRecordings) {
  const engine::VoiceTake take = engine::FinishVoiceTake(test::SpokenWord{}.Samples(), test::SpokenWord::kRate);
  ASSERT_EQ(VoiceRecordings::Keep({Local::ENG, Voices::Cat}, take), "");
  ASSERT_EQ(VoiceRecordings::Keep({Local::RUS, Voices::Dog}, take), "");
  const fs::path out = shared.Path() / "grandma";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(ExportVoices(out), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(test::ReadFile(out / "ENG" / "34.wav"), test::ReadFile(VoiceRecordings::FileOf({Local::ENG, Voices::Cat})));
  EXPECT_TRUE(fs::is_regular_file(out / "RUS" / "33.wav"));
  ::testing::internal::CaptureStdout();
  // The first export filled this folder, so the same call now gets 2.
  EXPECT_EQ(ExportVoices(out), 2) << "never into a folder that holds something";
  ::testing::internal::GetCapturedStdout();
  // Without this the final Find would succeed on the old recordings and prove nothing about the
  // import.
  VoiceRecordings::EraseAll();
  EXPECT_EQ(Import(out).first, 0);
  EXPECT_TRUE(VoiceRecordings::Find({Local::RUS, Voices::Dog}));
}

}  // namespace
