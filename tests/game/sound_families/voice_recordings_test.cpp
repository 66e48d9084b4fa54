/*
 * Checks that a player's own recording replaces a built-in voice line, and that the built-in line
 * returns when the recording is erased, damaged or refused. Recordings are WAV files under
 * "voices" in the preferences folder, one for each language and line number. Keep() writes one and
 * answers with an empty string or the reason it did not, and VoicesController::Play() then returns
 * the length of whatever it started. The tests compare those lengths, the name of the playing clip
 * and the files on disk.
 */
#include "game/sound_families/voice_recordings.h"

#include <sys/resource.h>

#include <csignal>

#include "engine/audio/voice_take.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/base/localization.h"
#include "support/case_name.h"
#include "support/headless_game.h"
#include "support/playing_voice.h"
#include "support/spoken_word.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class VoiceRecordingsTest : public test::HeadlessGame {
 protected:
  // The three clips differ in length, so the length Play() returns tells which one was started.
  VoiceRecordingsTest() {
    Clip("Voices/ENG/31", 0.9);  // the cow
    Clip("Voices/ENG/34", 0.7);  // the cat
    Clip("Voices/RUS/34", 0.8);
  }
  // Finishing can change the length, so a take is not exactly as long as asked: tests compare with
  // its Seconds() or allow some slack.
  static engine::VoiceTake Take(double seconds = 1.2) {
    return engine::FinishVoiceTake(test::SpokenWord{.word = seconds}.Samples(), test::SpokenWord::kRate);
  }
  const RecordedLine cat{Local::ENG, Voices::Cat};
};

// Kept after the built line was heard: the next press plays the recording,
// as long as it is; the other keys and the other language keep their lines.
TEST_F(VoiceRecordingsTest, ARecordingPlaysInsteadOfTheBuiltLineOfItsKeyAndLanguage) {
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
  const engine::VoiceTake take = Take();
  // An empty answer means the recording was kept; otherwise it holds the reason.
  ASSERT_EQ(VoiceRecordings::Keep(cat, take), "");
  EXPECT_TRUE(fs::is_regular_file(prefs.Path() / "voices" / "ENG" / "34.wav"));
  EXPECT_NEAR(VoicesController::Play(Voices::Cat), take.Seconds(), 1e-4);
  // The lower-case "voices" is the recordings' folder, while the built-in clips are under
  // "Voices".
  EXPECT_EQ(test::PlayingVoice(), "voices/ENG/34");
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cow), 0.9f);
  EXPECT_EQ(test::PlayingVoice(), "Voices/ENG/31");
  Localization::SetLocal(Local::RUS);
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.8f);
  EXPECT_EQ(test::PlayingVoice(), "Voices/RUS/34");
}

TEST_F(VoiceRecordingsTest, AnErasedRecordingGivesTheBuiltLineBack) {
  ASSERT_EQ(VoiceRecordings::Keep(cat, Take()), "");
  ASSERT_EQ(VoiceRecordings::Keep({Local::RUS, Voices::Cow}, Take()), "");
  // Played once before it is erased, so the test also covers a recording that has already been in
  // use.
  VoicesController::Play(Voices::Cat);
  VoiceRecordings::Erase(cat);
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
  EXPECT_TRUE(fs::exists(VoiceRecordings::FileOf({Local::RUS, Voices::Cow})));
  engine::Prefs::Instance().SetFloat("VoiceVolume", 0.5f);
  // Puts prefs.json on disk now, so that the last check can tell whether EraseAll() spares it.
  engine::Prefs::Instance().Flush();
  VoiceRecordings::EraseAll();
  EXPECT_FALSE(fs::exists(prefs.Path() / "voices"));
  EXPECT_TRUE(fs::exists(prefs.Path() / "prefs.json")) << "the settings stay";
}

// What the game can't play falls back to the built line, with one log line
// however often it is pressed, and is left on disk as it is.
TEST_F(VoiceRecordingsTest, ADamagedRecordingPlaysTheBuiltLineWithOneLogLine) {
  const fs::path file = prefs.Write("voices/ENG/34.wav", "RIFF and then nothing a decoder wants");
  // Cleared so that only lines written by the three presses are counted.
  engine::Log::Clear();
  for (int press = 0; press < 3; ++press) EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
  EXPECT_EQ(test::PlayingVoice(), "Voices/ENG/34");
  int lines = 0;
  // Adds 1 for each entry that mentions the file's path, and 0 for the others.
  for (const auto& entry : engine::Log::Entries()) lines += entry.text.find(file.string()) != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(test::ReadFile(file), "RIFF and then nothing a decoder wants");
}

// The disk fills while the new recording is written: the old one stays,
// byte for byte, and plays.
TEST_F(VoiceRecordingsTest, ADiskFullWhileSavingKeepsTheOldRecording) {
  ASSERT_EQ(VoiceRecordings::Keep(cat, Take(0.6)), "");
  const std::string old = test::ReadFile(VoiceRecordings::FileOf(cat));
  // A file-size limit fails the write as a full disk does (EFBIG, not ENOSPC).
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that Keep() can report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered; an unprivileged process could not raise the hard one again.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string why = VoiceRecordings::Keep(cat, Take(2.0));
  // Restored before any check, since the limit holds for every file the process writes, the test's
  // own output included.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_NE(why.find("not kept"), std::string::npos) << why;
  EXPECT_EQ(test::ReadFile(VoiceRecordings::FileOf(cat)), old);
  EXPECT_NEAR(VoicesController::Play(Voices::Cat), 0.6 + 0.06, 0.1);
  EXPECT_EQ(test::PlayingVoice(), "voices/ENG/34");
  for (const auto& entry : fs::directory_iterator(prefs.Path() / "voices" / "ENG")) {
    EXPECT_EQ(entry.path().filename(), "34.wav") << "no temporary file is left";
  }
}

struct NotKept {
  // Used directly as the case's name, so it must keep to letters and digits.
  const char* what;
  // Makes what stands in the way; `other` may keep a store open for the test.
  std::function<void(const fs::path& place, std::unique_ptr<engine::Prefs>& other)> prepare;
  // A part of the reason Keep() has to give.
  const char* because;
};

class RecordingNotKept : public VoiceRecordingsTest, public ::testing::WithParamInterface<NotKept> {};

// Where the game may not write, nothing is written and the line plays as before.
TEST_P(RecordingNotKept, LeavesWhatIsThere) {
  const fs::path place = prefs.Path() / "voices" / "ENG" / "34.wav";
  // Makes only the folders above the file; what stands at the place itself is left to prepare().
  fs::create_directories(place.parent_path());
  // Declared here so that a second store outlives prepare() and still holds the folder while
  // Keep() runs. It stays null in the other cases.
  std::unique_ptr<engine::Prefs> other;
  GetParam().prepare(place, other);
  // Looks at a link itself and not at its target, so replacing the link with a plain file would
  // show as a change of type.
  const fs::file_status before = fs::symlink_status(place);
  const std::string why = VoiceRecordings::Keep(cat, Take());
  EXPECT_NE(why.find(GetParam().because), std::string::npos) << why;
  EXPECT_EQ(fs::symlink_status(place).type(), before.type());
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Cat), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(
    VoiceRecordings, RecordingNotKept,
    ::testing::Values(NotKept{"ALinkStandsThere",
                              [](const fs::path& place, auto&) { fs::create_symlink("/etc/passwd", place); },
                              "not a plain file"},
                      NotKept{"AFolderStandsThere", [](const fs::path& place, auto&) { fs::create_directory(place); },
                              "not a plain file"},
                      NotKept{"AnotherCopyHoldsTheFolder",
                              [](const fs::path& place, std::unique_ptr<engine::Prefs>& other) {
                                // Another copy takes the folder while the game's store looks
                                // elsewhere; back on it, the game's store can't hold it.
                                const fs::path settings = place.parent_path().parent_path().parent_path();
                                // `settings` is three levels above the file, past "ENG" and
                                // "voices": the preferences folder itself.
                                engine::Prefs::SetFolder(settings / "elsewhere");
                                other = std::make_unique<engine::Prefs>(settings / "prefs.json");
                                engine::Prefs::SetFolder(settings);
                              },
                              "another copy of the game"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(VoiceRecordingsTest, SilenceIsNotKept) {
  // One second of zero samples: 22050 of them at 22050 a second.
  const engine::VoiceTake silence = engine::FinishVoiceTake(std::vector<float>(22050, 0.0f), 22050);
  EXPECT_NE(VoiceRecordings::Keep(cat, silence).find("silence"), std::string::npos);
  EXPECT_FALSE(fs::exists(VoiceRecordings::FileOf(cat)));
}

struct FileName {
  const char* name;
  bool names;
};

// Needs no engine or folder, as only the name is parsed.
class RecordedLineName : public ::testing::TestWithParam<FileName> {};

// Exactly one of the two results is filled: the line when the name is good, the reason when it is
// not.
TEST_P(RecordedLineName, NamesALineOnlyAsLangSlashNumber) {
  auto [line, why] = RecordedLine::FromFileName(GetParam().name);
  EXPECT_EQ(line.has_value(), GetParam().names) << why;
  EXPECT_EQ(why.empty(), GetParam().names);
}

// Good names have a language in capitals, one slash and two digits from 01 to 43, so 00 and 44 are
// the nearest misses. The index keeps apart names that differ only in case, such as "ENG_34_wav_0"
// and "eng_34_wav_7".
INSTANTIATE_TEST_SUITE_P(VoiceRecordings, RecordedLineName,
                         ::testing::Values(FileName{"ENG/34.wav", true}, FileName{"RUS/01.ogg", true},
                                           FileName{"GER/43.wav", true}, FileName{"ENG/44.wav", false},
                                           FileName{"ENG/00.wav", false}, FileName{"ENG/4.wav", false},
                                           FileName{"ENG/cat.wav", false}, FileName{"eng/34.wav", false},
                                           FileName{"none/34.wav", false}, FileName{"34.wav", false},
                                           FileName{"x/ENG/34.wav", false}, FileName{"ENG/-1.wav", false}),
                         [](const auto& info) { return test::CaseName(info.param.name, info.index); });

// Numbers below ten are padded to two digits, and 01 and 43 are the two ends of the range.
TEST(RecordedLine, IsNamedByItsLanguageAndNumber) {
  EXPECT_EQ((RecordedLine{Local::ENG, Voices::Cat}.Name()), "ENG/34");
  EXPECT_EQ((RecordedLine{Local::RUS, Voices::Purple}.Name()), "RUS/01");
  EXPECT_EQ(RecordedLine::FromFileName("RUS/43.wav").first->key, Voices::Trumpet);
}

}  // namespace
