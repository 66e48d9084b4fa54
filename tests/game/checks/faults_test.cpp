// The game when its surroundings fail: a clip missing from any sound
// family, a stored language without voices, no sound card, no display.
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "game/game_kinds.h"
#include "game_screen_run.h"
#include "support/temp_folder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

/// Starts of clips under `prefix` in the audio journal from game time `since` on.
int StartsUnder(const std::string& prefix, double since) {
  int starts = 0;
  for (const engine::AudioJournalEntry& e :
       engine::Engine::Current().FindSystem<engine::AudioSystem>()->Journal().Entries()) {
    if (e.time >= since && e.event == engine::AudioEvent::Start && e.clip.rfind(prefix, 0) == 0) ++starts;
  }
  return starts;
}

int ErrorsNaming(const std::string& fragment) {
  int errors = 0;
  for (const engine::LogEntry& e : engine::Log::Entries()) {
    if (e.level == engine::LogLevel::Error && e.text.find(fragment) != std::string::npos) ++errors;
  }
  return errors;
}

struct MissingClip {
  const char* family;
  const char* clip;   // resource path without extension
  const char* panel;  // the panel the press is made on; "" for the bottom bar
  const char* press;  // what needs the clip
  const char* other;  // a press that needs none of it
  const char* heard;  // what the other press makes heard
};

void PrintTo(const MissingClip& c, std::ostream* out) { *out << c.family; }

class MissingClips : public GameScreenRun, public ::testing::WithParamInterface<MissingClip> {
 protected:
  MissingClips() : tree("resources-without") {}

  void SetUp() override {
    engine::SetResourceRoot({});
    const fs::path built = engine::ResourceRoot();
    std::optional<fs::path> clip = engine::ResourcePath(GetParam().clip, {".ogg", ".wav"});
    if (!clip) GTEST_SKIP() << "no built clip " << GetParam().clip;
    LinkTree(built, tree.Path(), fs::relative(*clip, built));
    GameScreenRun::SetUp();
  }
  fs::path Resources() const override { return tree.Path(); }

  TempFolder tree;
};

TEST_P(MissingClips, StopOnlyTheReactionThatNeedsThemWithOneError) {
  const MissingClip& c = GetParam();
  if (*c.panel) GoTo(c.panel);
  engine::Log::Clear();
  Tap(c.press);
  ASSERT_EQ(Play(12), "") << "the reaction and its follow-ups";
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  EXPECT_EQ(ErrorsNaming(c.clip), 1) << "one error names the missing clip";

  const double later = engine::GameTime();
  Tap(c.other);
  ASSERT_EQ(Play(2), "");
  EXPECT_GE(StartsUnder(c.heard, later), 1) << "the game goes on";
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

// Button indices: colour 4 is red; instrument 0 the drum; animal 0 the cow;
// number 10 the first cheer tune.
const MissingClip kMissing[] = {
    {"Voices", "Voices/ENG/05", "ColorPanel", "Button4", "Button6", "Voices/ENG/07"},
    {"Instruments", "instrument sound/Baraban", "InstrumentPanel", "Button0", "Button1", "Voices/ENG/21"},
    {"AnimalSounds", "AnimalSound/Korova", "AnimalPanel", "Button0", "Button1", "Voices/ENG/32"},
    {"Notes", "notu sound/01", "MusicPanel", "Button0", "Button1", "notu sound/02"},
    {"AdditiveNotes", "music/Nota1_suvru", "NumberPanel", "Button10", "Button0", "Voices/ENG/10"},
    {"ButtonSounds", "knopki/Knopki_menu", "", "BottomButton0", "Button0", "Voices/ENG/20"},
};

INSTANTIATE_TEST_SUITE_P(EveryFamily, MissingClips, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.family); });

class StoredLanguage : public GameScreenRun {
 protected:
  void SetUp() override {
    // German is a language the game knows but has no voices for.
    engine::Prefs::Instance().SetString("PlayerLocalization", "GER");
    GameScreenRun::SetUp();
  }
};

TEST_F(StoredLanguage, WithoutAVoiceFolderSilencesOnlyTheVoices) {
  GoTo("MusicPanel");
  const double since = engine::GameTime();
  for (const char* note : {"Button0", "Button5", "Button11"}) {
    Tap(note);
    ASSERT_EQ(Play(0.5), "");
  }
  EXPECT_EQ(StartsUnder("notu sound/", since), 3) << "the notes play on";
  EXPECT_EQ(StartsUnder("Voices/", 0), 0);
  EXPECT_GE(ErrorsNaming("Voices/GER/"), 1) << "the voices fail, each with a logged error";
}

/// The windowed program for half a second of game time on the dummy video
/// driver, with the audio driver `audio`; returns its status.
int RunWindowed(const char* video, const char* audio, TempFolder& folder) {
  setenv("SDL_VIDEODRIVER", video, 1);
  setenv("SDL_AUDIODRIVER", audio, 1);
  setenv("SDL_DISKAUDIOFILE", (folder.Path() / "audio.raw").c_str(), 1);
  engine::AppOptions options;
  options.seconds = 0.5;
  options.prefsDir = folder.Path() / "prefs";
  return engine::RunApplication(options, game::Description());
}

class NoDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::ResourcePath("scenes/First", {".json"})) GTEST_SKIP() << "no built scenes";
  }
  TempFolder folder;
};

TEST_F(NoDevices, WithoutASoundCardTheGamePlaysSilently) {
  EXPECT_EQ(RunWindowed("dummy", "no-such-driver", folder), 0);
  EXPECT_TRUE(engine::Log::Contains("no sound output", engine::LogLevel::Warning));
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(NoDevices, OnTheDiskDriverTheGamePlays) {
  EXPECT_EQ(RunWindowed("dummy", "disk", folder), 0);
  EXPECT_TRUE(engine::Log::Contains("audio: "));
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(NoDevices, WithoutADisplayTheProgramSuggestsHeadless) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunWindowed("nonexistent", "dummy", folder), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "toyphone: can't open a window (is there a display?); try --headless\n");
}

// An SSH session or a console: no display named at all, where SDL would
// fall back on its own to a driver that shows nothing.
TEST_F(NoDevices, WithNoDisplayNamedTheProgramSaysSoRatherThanPlayInvisibly) {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::AppOptions options;
  options.seconds = 0.5;
  options.prefsDir = folder.Path() / "prefs";
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::RunApplication(options, game::Description()), 1);
  // Before it, the Wayland library may say what it lacks in its own words.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(said.ends_with("toyphone: can't open a window (is there a display?); try --headless\n")) << said;
}

}  // namespace
}  // namespace test
