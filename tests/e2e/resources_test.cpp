// Every clip a sound family can be asked for is among the built resources,
// in both languages the settings switch offers: each family plays each of
// its keys on the built resource folder, so the paths are the families' own.
// The voice table the voice clips are spoken from has one row per Voices key,
// in the key order, so clip NN says the line of the key NN names.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "game/base/localization.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/sound_families/note_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "support/temp_folder.h"

namespace {

using game::Local;

class FamilyClips : public ::testing::TestWithParam<Local> {
 protected:
  FamilyClips() {
    engine::Prefs::SetFolder(_prefs.Path());
    engine::SetResourceRoot(TOYPHONE_RESOURCES);
    engine::SetSystemLanguageOverride("en");
    engine::InstallAudio(_engine, _device);
    game::Localization::SetLocal(GetParam());
  }

  /// Plays every key of a family; each must start a clip with a length.
  template <class Key>
  void PlaysEveryKey(float (*play)(Key)) {
    const auto& names = engine::EnumTraits<Key>::names;
    for (size_t i = 0; i < std::size(names); ++i) {
      try {
        EXPECT_GT(play(static_cast<Key>(i)), 0) << names[i];
      } catch (const std::exception& e) {
        ADD_FAILURE() << names[i] << ": " << e.what();
      }
    }
  }

  test::TempFolder _prefs;
  engine::SilentDevice _device;
  engine::Engine _engine;
};

TEST_P(FamilyClips, AreBuiltForEveryKey) {
  PlaysEveryKey(&game::VoicesController::Play);
  PlaysEveryKey(&game::AnimalSoundController::Play);
  PlaysEveryKey(&game::NoteSoundController::Play);
  PlaysEveryKey(&game::AdditiveNotesSoundController::Play);
  PlaysEveryKey(&game::ButtonSoundController::Play);
  PlaysEveryKey(&game::InstrumentSoundController::Play);
}

/// The (number, key) columns of the voice table's rows.
std::vector<std::pair<std::string, std::string>> VoiceTableRows() {
  std::ifstream table(TOYPHONE_VOICE_TABLE);
  EXPECT_TRUE(table) << TOYPHONE_VOICE_TABLE;
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string number, key;
    std::getline(fields, number, '\t');
    std::getline(fields, key, '\t');
    rows.emplace_back(number, key);
  }
  return rows;
}

TEST(VoiceTable, HasARowForEveryVoicesKeyInKeyOrder) {
  const auto& names = engine::EnumTraits<game::Voices>::names;
  const auto rows = VoiceTableRows();
  ASSERT_EQ(rows.size(), std::size(names));
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
    EXPECT_EQ(rows[i], std::pair(number, std::string(names[i]))) << "row " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FamilyClips, ::testing::Values(Local::ENG, Local::RUS),
                         [](const auto& info) { return std::string(engine::EnumName(info.param)); });

}  // namespace
