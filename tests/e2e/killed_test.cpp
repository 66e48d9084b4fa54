// A game killed during play (SIGKILL: the power cut, the out-of-memory
// killer) keeps what was changed a few seconds before: the preference saver
// writes a change within a second of game time, not only at a clean exit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/toyphone_run.h"

namespace {

using e2e::At;
using e2e::kPlay;
using e2e::kPlayable;

TEST(Killed, AGameKilledDuringPlayKeepsALanguageAndASliderChangedSecondsBefore) {
  e2e::ToyphoneRun run;
  const double settings = kPlayable, badge = kPlayable + 1.2, slide = kPlayable + 1.6;
  ASSERT_TRUE(run.RunAndKillAt({At(kPlay, "tap PlayButton"), At(settings, "tap SettingsButton"),
                                At(badge, "tap LangSwitch"), At(slide, "slide VoiceSlider 0.25")},
                               slide + 3))
      << run.Errors();
  const nlohmann::json stored = nlohmann::json::parse(run.Preferences(), nullptr, false);
  ASSERT_TRUE(stored.is_object()) << "prefs.json: '" << run.Preferences() << "'";
  EXPECT_EQ(stored.value("PlayerLocalization", ""), "RUS") << "the badge switched the English start to Russian";
  EXPECT_NEAR(stored.value("VoiceKey_uyhguygV&^", -1.0), 0.25, 0.02);
}

}  // namespace
