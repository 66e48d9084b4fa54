/*
 * Plays two games in one process, each in its own engine, while both share one prefs folder, one
 * resource folder and one silent device. Each pass checks the starting state before it changes the
 * play flag, the settings' subscribers and the language, so a flag or subscriber that outlived the
 * first engine fails the second pass.
 */
#include "game/base/game_state.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "game/base/feature.h"
#include "game/base/localization.h"
#include "game/base/touch_throttle.h"
#include "game/screens/scene_switcher.h"
#include "game/settings/game_settings.h"
#include "game/sound_families/voices_controller.h"
#include "support/temp_folder.h"
#include "support/wav_writer.h"

namespace {

using game::Local;

// One game played in an engine, then a second game in a new engine of the
// same process: the second starts as the first did.
TEST(GameState, EndsWithItsEngine) {
  test::TempFolder prefs("prefs");
  test::TempFolder resources("resources");
  engine::Prefs::SetFolder(prefs.Path());
  engine::SetResourceRoot(resources.Path());
  test::WriteWav(resources.Path() / "Voices" / "ENG" / "05.wav", 0.5);
  // Declared outside the loop, so it outlives both engines it is handed to.
  engine::SilentDevice device;

  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game == 0 ? "the first game" : "the second game");
    engine::Engine engine;
    engine::InstallAudio(engine, device);
    EXPECT_FALSE(game::SceneSwitcher::IsPlay);
    EXPECT_EQ(game::GameSettings::OnVoiceVolumeChange.Count(), 0u);
    EXPECT_TRUE(game::TouchThrottle::Current().IsTouchable()) << "the first press is admitted";
    EXPECT_EQ(game::Feature::gameObject()->Name(), "Feature");

    EXPECT_FLOAT_EQ(game::VoicesController::Play(game::Voices::Red), 0.5f) << "a family sets itself up again";
    // Left set on purpose: if this survived into the second pass, the IsPlay check above would
    // fail.
    game::SceneSwitcher::IsPlay = true;
    game::GameSettings::SubscribeStoringHandlers();
    game::Localization::SetLocal(Local::ENG);
  }
}

}  // namespace
