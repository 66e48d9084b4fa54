/*
 * Checks when a changed preference reaches prefs.json in a temporary folder: quarter-second frames
 * run, and the file is read back between them. The fixture shares one finger flag with the saver,
 * so a test presses or lifts the finger by setting it before a frame.
 */
#include "engine/app/prefs_saver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A store the saver writes, an engine whose frames are 1/4 s, and a finger
// that is down or up as the test says.
class PrefsSaverTest : public ::testing::Test {
 protected:
  PrefsSaverTest() {
    engine::Prefs::SetFolder(folder.Path());
    engine::InstallPrefsSaver(engine, [this] { return fingerDown; });
  }

  // False covers a missing file, a missing key and another value. The comparison is exact, which
  // works because the volumes passed in are binary fractions that a float and a double both hold.
  bool Written(float volume) const {
    if (!fs::exists(File())) return false;
    nlohmann::json stored = nlohmann::json::parse(test::ReadFile(File()));
    return stored.value("volume", -1.0) == static_cast<double>(volume);
  }
  fs::path File() const { return folder.Path() / "prefs.json"; }
  void Frame() { engine.RunFrame(0.25f); }

  test::TempFolder folder;
  engine::Engine engine;
  bool fingerDown = false;
};

TEST_F(PrefsSaverTest, AChangeIsWrittenAtTheEndOfItsFrameOnceNoFingerIsDown) {
  Frame();
  engine::Prefs::Instance().SetFloat("volume", 0.25f);
  EXPECT_FALSE(fs::exists(File())) << "kept in memory at first";
  Frame();
  EXPECT_TRUE(Written(0.25f));
}

TEST_F(PrefsSaverTest, ADragIsWrittenWhenItEndsOrASecondAfterItsFirstUnsavedMove) {
  fingerDown = true;
  Frame();
  // Four moves with a frame of 0.25 s each: counted from the end of the first move's frame, 0.75 s
  // have passed here, and the fifth frame below makes it 1 s.
  for (int move = 1; move <= 4; ++move) {
    engine::Prefs::Instance().SetFloat("volume", 0.125f * static_cast<float>(move));
    Frame();
    EXPECT_FALSE(fs::exists(File())) << "move " << move << ": the finger is still down";
  }
  engine::Prefs::Instance().SetFloat("volume", 0.75f);
  Frame();
  EXPECT_TRUE(Written(0.75f)) << "a second after the first unsaved move, the last value";
  engine::Prefs::Instance().SetFloat("volume", 0.5f);
  Frame();
  // The write above ended the earlier wait, so this new value has to wait again.
  EXPECT_FALSE(Written(0.5f));
  fingerDown = false;
  Frame();
  EXPECT_TRUE(Written(0.5f)) << "the drag has ended";
}

}  // namespace
