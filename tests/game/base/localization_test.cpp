/*
 * Checks how the language and the volumes are read, stored and announced. Each test starts an
 * engine and points Prefs at a fresh temporary folder before touching a setting, so nothing stored
 * elsewhere leaks in. The language is settled and stored on its first read, while a volume is
 * announced when set but stored only once the storing handlers are subscribed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system.h"
#include "game/base/localization.h"
#include "game/settings/game_settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

using game::Local;
using game::Localization;

namespace {

// The state before the first read and what that read must return, leave stored and announce;
// events counts the announcements.
struct FirstRead {
  const char* systemLanguage;
  const char* stored;  // nullptr: nothing stored
  Local expected;
  const char* storedAfter;
  int events;
};
void PrintTo(const FirstRead& c, std::ostream* out) {
  *out << "system '" << c.systemLanguage << "', stored '" << (c.stored ? c.stored : "(none)") << "'";
}

class LocalizationFirstRead : public ::testing::TestWithParam<FirstRead> {};

// Reads twice: the second read must give the same language without another announcement, so events
// is never more than 1. The stored value and the subscriber must be in place before the first
// read, which is the one that resolves and announces.
TEST_P(LocalizationFirstRead, ResolvesStoresAndAnnounces) {
  const FirstRead& c = GetParam();
  engine::Engine engine;
  test::TempFolder dir;
  engine::Prefs::SetFolder(dir.Path());
  engine::SetSystemLanguageOverride(c.systemLanguage);
  if (c.stored) engine::Prefs::Instance().SetString(Localization::Key, c.stored);
  std::vector<Local> heard;
  Localization::OnLocalizationChange.Subscribe(&heard, [&](Local l) { heard.push_back(l); });

  EXPECT_EQ(Localization::Local(), c.expected);
  EXPECT_EQ(Localization::Local(), c.expected);
  EXPECT_EQ(engine::Prefs::Instance().GetString(Localization::Key), c.storedAfter);
  EXPECT_EQ(static_cast<int>(heard.size()), c.events);
}

// In the rows with "rus" and "none" on a "ru" system the answer is RUS either way; the single
// event is what shows that the stored text was refused and the system's language written in its
// place.
INSTANTIATE_TEST_SUITE_P(Table, LocalizationFirstRead,
                         ::testing::Values(FirstRead{"uk", nullptr, Local::RUS, "RUS", 1},  // Ukrainian system
                                           FirstRead{"be", nullptr, Local::RUS, "RUS", 1},  // Belarusian system
                                           FirstRead{"de", nullptr, Local::ENG, "ENG", 1},  // German system
                                           FirstRead{"", nullptr, Local::ENG, "ENG",
                                                     1},  // a system that names no language
                                           FirstRead{"en", "RUS", Local::RUS, "RUS", 0},  // stored: nothing written
                                           FirstRead{"en", "GER", Local::GER, "GER", 0},  // any stored name is taken
                                           FirstRead{"ru", "rus", Local::RUS, "RUS", 1},  // lower case is not a name
                                           FirstRead{"en", "Klingon", Local::ENG, "ENG", 1},  // nor is this
                                           FirstRead{"ru", "none", Local::RUS, "RUS", 1}),
                         [](const auto& info) {
                           // A null stored has to be swapped for a word here, because adding a
                           // null pointer to a std::string is undefined.
                           return test::CaseName(std::string(info.param.systemLanguage) + " " +
                                                     (info.param.stored ? info.param.stored : "nothing"),
                                                 info.index);
                         });  // "none" counts as absent

// Only the first write counts: it announces RUS without first announcing the system's ENG. The
// repeat is silent, and none neither announces nor clears the stored RUS.
TEST(Localization, WritingNoneOrTheSameValueDoesNothing) {
  engine::Engine engine;
  test::TempFolder dir;
  engine::Prefs::SetFolder(dir.Path());
  engine::SetSystemLanguageOverride("en");
  int events = 0;
  Localization::OnLocalizationChange.Subscribe(&events, [&](Local) { ++events; });
  Localization::SetLocal(Local::RUS);
  Localization::SetLocal(Local::RUS);
  Localization::SetLocal(Local::none);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Localization::Local(), Local::RUS);
  EXPECT_EQ(engine::Prefs::Instance().GetString(Localization::Key), "RUS");
}

// Follows the sound channel through both stages: 0.25 reaches the subscriber but still reads back
// as 1, then 1.5 is both heard and read back once the storing handlers are on.
TEST(VolumeStore, ChannelsReadOneWhenAbsentAndStoreOnlyThroughTheHandlers) {
  engine::Engine engine;
  test::TempFolder dir;
  engine::Prefs::SetFolder(dir.Path());
  using game::GameSettings;
  EXPECT_FLOAT_EQ(GameSettings::VoiceVolumeListener(), 1);
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 1);

  std::vector<float> heard;
  GameSettings::OnSoundVolumeChange.Subscribe(&heard, [&](float v) { heard.push_back(v); });
  GameSettings::SetSoundVolumeListener(0.25f);
  EXPECT_EQ(heard, std::vector<float>{0.25f});
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 1) << "no storing handler yet";

  GameSettings::SubscribeStoringHandlers();
  GameSettings::SetSoundVolumeListener(1.5f);  // carried unchanged; families clamp
  GameSettings::SetVoiceVolumeListener(0.5f);
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 1.5f);
  EXPECT_FLOAT_EQ(GameSettings::VoiceVolumeListener(), 0.5f);
  // Still 1.5 although the voice volume was set to 0.5 afterwards: the channels announce
  // separately.
  EXPECT_EQ(heard.back(), 1.5f);
}

}  // namespace
