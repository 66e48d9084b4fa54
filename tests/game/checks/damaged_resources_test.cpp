// The whole program on resources with one file missing or damaged, as a
// bad download or a bad disk leaves them: the menu opens, play opens the
// game screen, its panels answer presses, and the file is told of in one
// log line at most, never as an error.
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/game_kinds.h"
#include "game_screen_run.h"
#include "support/ogg_forge.h"
#include "support/temp_folder.h"
#include "support/wav_writer.h"

namespace test {
namespace {

namespace fs = std::filesystem;

enum class Damage {
  Missing,
  Empty,
  Halved,
  BitFlipped,
  ChunkLength,
  CutShort,
  ForgedLength,  // an Ogg's last page claims 2^40 samples, its checksum made right
  ZeroTail,      // 16 MB of zeros after an Ogg's last page
  Sparse,        // a file of 1 GiB that costs no disk: its bytes, then a hole
  OneHertzWav,   // a WAV in place of the Ogg, 20 KB whose header says 1 Hz: 10,000 s
};

struct DamagedFile {
  const char* what;
  const char* file;  // under the resource root
  Damage damage;
  bool told;  // whether the damage is one the decoder can see (a flipped bit may not be)
};

void PrintTo(const DamagedFile& d, std::ostream* out) { *out << d.what; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The file's bytes as `damage` leaves them; nullopt: no file at all.
std::optional<std::string> Damaged(std::string bytes, Damage damage) {
  switch (damage) {
    case Damage::Missing: return std::nullopt;
    case Damage::Empty: return std::string();
    case Damage::Halved: return bytes.substr(0, bytes.size() / 2);
    case Damage::BitFlipped: bytes[bytes.size() / 3] ^= 0x10; return bytes;
    case Damage::ChunkLength:
      bytes[34] = 2;  // the length of the chunk after a PNG's header: 131078 for the game's pictures
      return bytes;
    case Damage::CutShort: return bytes.substr(0, 5005);
    case Damage::ForgedLength: return WithLastGranule(std::move(bytes), uint64_t{1} << 40);
    case Damage::ZeroTail: return bytes + std::string(16u << 20, '\0');
    case Damage::Sparse: return bytes;
    case Damage::OneHertzWav: return std::nullopt;
  }
  return bytes;
}

class DamagedResources : public ::testing::TestWithParam<DamagedFile> {
 protected:
  DamagedResources() : tree("resources"), work("work") {}

  void SetUp() override {
    engine::SetResourceRoot({});
    const fs::path built = engine::ResourceRoot();
    if (!fs::exists(built / GetParam().file)) GTEST_SKIP() << "no built " << GetParam().file;
    LinkTree(built, tree.Path(), GetParam().file);
    const fs::path file = tree.Path() / GetParam().file;
    if (auto bytes = Damaged(Bytes(built / GetParam().file), GetParam().damage)) {
      std::ofstream(file, std::ios::binary) << *bytes;
    }
    if (GetParam().damage == Damage::Sparse) fs::resize_file(file, uintmax_t{1} << 30);
    if (GetParam().damage == Damage::OneHertzWav) WriteWav(fs::path(file).replace_extension(".wav"), 10000, 1);
  }

  TempFolder tree;
  TempFolder work;
};

TEST_P(DamagedResources, LeaveTheGamePlayableWithAtMostOneLine) {
  const fs::path script = work.Write("script.txt",
                                     "1.5 tap PlayButton\n5 tap Button0\n6.5 tap ArrowRight\n8 tap Button3\n"
                                     "9.5 tap ArrowRight\n11 tap Button5\n12.5 tap ArrowRight\n14 tap Button2\n");
  engine::AppOptions options;
  options.headless = true;
  options.seconds = 16;
  options.script = script;
  options.audioLog = work.Path() / "audio.tsv";
  options.prefsDir = work.Path() / "prefs";
  options.resources = tree.Path();
  options.language = "en";
  engine::Log::Clear();
  ASSERT_EQ(engine::RunApplication(options, game::Description()), 0);

  const std::string heard = Bytes(work.Path() / "audio.tsv");
  EXPECT_NE(heard.find("\tstart\tSounds/"), std::string::npos) << "the game screen opened and plays its music";
  EXPECT_NE(heard.find("Voices/ENG/"), std::string::npos) << "its panels answer presses";
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  const std::string stem = fs::path(GetParam().file).stem().string();
  int lines = 0;
  for (const engine::LogEntry& e : engine::Log::Entries()) {
    lines += e.level >= engine::LogLevel::Warning && e.text.find(stem) != std::string::npos;
  }
  EXPECT_LE(lines, 1);
  if (GetParam().told) {
    EXPECT_EQ(lines, 1) << "the file is named";
  }
}

// One of each kind of file in each scene: the menu's pictures, skeleton,
// animators and music; the game screen's buttons, scenery, characters,
// animators and clips. The sound families' clips (voices, notes,
// instruments, animals) fail as MissingClips shows: with an error.
const DamagedFile kFiles[] = {
    {"MenuBadgeMissing", "pictures/ui/badge_en.png", Damage::Missing, true},
    {"MenuCloudMissing", "pictures/scenery/clouds/cloud_1.png", Damage::Missing, true},
    {"PlayButtonChunkLength", "pictures/ui/menu/play_button.png", Damage::ChunkLength, true},
    {"MenuSkeletonEmpty", "skeletons/menu.json", Damage::Empty, true},
    {"MenuAnimatorHalved", "anim/balloon_float.json", Damage::Halved, true},
    {"MenuMusicEmpty", "music/Menu.ogg", Damage::Empty, true},
    {"MenuMusicBitFlipped", "music/Menu.ogg", Damage::BitFlipped, false},
    {"DigitButtonEmpty", "pictures/buttons/numbers/07_digit_8.png", Damage::Empty, true},
    {"StagePictureBitFlipped", "pictures/scenery/stage/backdrop.png", Damage::BitFlipped, false},
    {"CharacterPictureChunkLength", "pictures/characters/girl/body.png", Damage::ChunkLength, true},
    {"CharacterSkeletonMissing", "skeletons/player.json", Damage::Missing, true},
    {"GameAnimatorMissing", "anim/sway.json", Damage::Missing, true},
    {"CheerClipHalved", "cheer/Jump1.ogg", Damage::Halved, false},
    {"LevelMusicCutShort", "music/Level_instrument.ogg", Damage::CutShort, false},
    {"MenuMusicForgedLength", "music/Menu.ogg", Damage::ForgedLength, true},
    {"LevelMusicForgedLength", "music/Level_instrument.ogg", Damage::ForgedLength, true},
    {"MenuMusicZeroTail", "music/Menu.ogg", Damage::ZeroTail, true},
    {"PlayChimeOneHertz", "knopki/Play.ogg", Damage::OneHertzWav, true},
    {"PlayButtonSparse", "pictures/ui/menu/play_button.png", Damage::Sparse, true},
};

INSTANTIATE_TEST_SUITE_P(OneFile, DamagedResources, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace test
