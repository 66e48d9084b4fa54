// The whole program with its button clicks missing: every button of the
// menu, the settings panel and the bottom bar still does what it is for,
// and the missing clips are told once, as warnings.
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/game_kinds.h"
#include "game_screen_run.h"
#include "support/temp_folder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Lines after the button's press that fail the run (status 3: nothing of
// that name) if the run is still going: a quit ends it before them.
constexpr const char* kAfterQuit = "12 tap NothingOfThisName\n";

struct ClickedButton {
  const char* what;
  const char* script;  // from the menu; the game screen takes touches from 4 s
  bool lock;
  int status;
  const char* logged;      // a log line the button's action writes; "" for none
  const char* heard;       // a clip the audio log must hold; "" for none
  const char* voiceLevel;  // the voice volume stored at the end; "" for none
  const char* language;    // the language stored at the end; "" for none
};

void PrintTo(const ClickedButton& c, std::ostream* out) { *out << c.what; }

class MissingClick : public ::testing::TestWithParam<ClickedButton> {
 protected:
  MissingClick() : tree("resources"), work("work") {}

  void SetUp() override {
    engine::SetResourceRoot({});
    const fs::path& built = engine::ResourceRoot();
    std::optional<fs::path> click = engine::ResourcePath("knopki/Knopki_menu", {".ogg", ".wav"});
    std::optional<fs::path> chime = engine::ResourcePath("knopki/Play", {".ogg", ".wav"});
    if (!click || !chime || !fs::exists(built / "scenes/First.json")) GTEST_SKIP() << "no built game";
    LinkTree(built, tree.Path(), fs::relative(*click, built));
    fs::remove(tree.Path() / fs::relative(*chime, built));
  }

  TempFolder tree;
  TempFolder work;
};

TEST_P(MissingClick, LeavesEveryButtonItsAction) {
  const ClickedButton& c = GetParam();
  engine::AppOptions options;
  options.headless = true;
  options.seconds = 14;
  options.script = work.Write("script.txt", c.script);
  options.audioLog = work.Path() / "audio.tsv";
  options.prefsDir = work.Path() / "prefs";
  options.resources = tree.Path();
  options.language = "en";
  options.lock = c.lock;
  engine::Log::Clear();
  ASSERT_EQ(engine::RunApplication(options, game::Description()), c.status);

  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  int told = 0;
  for (const engine::LogEntry& e : engine::Log::Entries()) {
    told += e.level >= engine::LogLevel::Warning && e.text.find("knopki/Knopki_menu") != std::string::npos;
  }
  EXPECT_LE(told, 1) << "the missing click is told once";
  if (*c.logged) {
    EXPECT_TRUE(engine::Log::Contains(c.logged));
  }
  if (*c.heard) {
    EXPECT_NE(ReadFile(work.Path() / "audio.tsv").find(c.heard), std::string::npos);
  }
  const nlohmann::json stored = nlohmann::json::parse(ReadFile(work.Path() / "prefs/prefs.json"), nullptr, false);
  if (*c.voiceLevel) {
    ASSERT_TRUE(stored.contains("VoiceKey_uyhguygV&^")) << stored.dump();
    EXPECT_NEAR(stored["VoiceKey_uyhguygV&^"].get<double>(), std::stod(c.voiceLevel), 0.01);
  }
  if (*c.language) {
    EXPECT_EQ(stored.value("PlayerLocalization", ""), c.language);
  }
}

std::string Script(const char* lines, bool quits = false) {
  return std::string("1.5 tap PlayButton\n") + lines + (quits ? kAfterQuit : "");
}

const std::string kOpenThenSlide = Script("5 tap SettingsButton\n6.5 slide VoiceSlider 0.25\n");
const std::string kOpenCloseSlide =
    Script("5 tap SettingsButton\n6.5 tap SettingsCloseButton\n8 slide VoiceSlider 0.25\n");
const std::string kLanguage = Script(
    "5 tap SettingsButton\n6.5 tap LangSwitch\n8 tap SettingsCloseButton\n"
    "10 tap Button0\n");
const std::string kSite = Script("5 tap SettingsButton\n6.5 tap SiteButton\n");
const std::string kBottom = Script("5 tap BottomButton0\n6 tap BottomButton1\n7 tap BottomButton2\n8.5 tap Button0\n");
const std::string kQuit = Script("5 tap BottomButton3\n", true);
const std::string kQuitLocked = Script("5 hold BottomButton3 3.2\n8.3 dots\n", true);  // the hold, then the gate's dots

const ClickedButton kButtons[] = {
    {"MenuPlay", "1.5 tap PlayButton\n5 tap Button0\n", false, 0, "", "Voices/ENG/", "", ""},
    {"MenuRate", "1.5 tap RateButton\n", false, 0, "open url: ", "", "", ""},
    {"SettingsOpen", kOpenThenSlide.c_str(), false, 0, "", "", "0.25", ""},
    {"SettingsClose", kOpenCloseSlide.c_str(), false, 3, "", "", "", ""},
    {"Language", kLanguage.c_str(), false, 0, "", "Voices/RUS/", "", "RUS"},
    {"Site", kSite.c_str(), false, 0, "open url: ", "", "", ""},
    {"BottomBar", kBottom.c_str(), false, 0, "", "Voices/ENG/", "", ""},
    {"RedKeyQuits", kQuit.c_str(), false, 0, "", "", "", ""},
    {"RedKeyQuitsUnderTheLockThroughTheGate", kQuitLocked.c_str(), true, 0, "", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MissingClick, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace test
