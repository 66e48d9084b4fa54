#include "engine/platform/prefs.h"
#include "game/base/localization.h"
#include "game/settings/game_settings.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/sound_families/note_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "game/sound_families/volume_change_listener.h"
#include "support/headless_game.h"

using namespace game;

namespace {

// The families keep their audio source to themselves; the tests look at it.
template <class C>
struct Expose : C {
  using C::Source;
};

class SoundFamiliesTest : public test::HeadlessGame {};

TEST_F(SoundFamiliesTest, VoicesFollowTheLanguage) {
  Clip("Voices/ENG/01", 1.0);
  Clip("Voices/RUS/01", 1.5);
  Localization::SetLocal(Local::RUS);
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Purple), 1.5f);
  Localization::SetLocal(Local::ENG);
  EXPECT_TRUE(Expose<VoicesController>::Source().IsPlaying()) << "a playing clip plays on";
  EXPECT_EQ(Expose<VoicesController>::Source().Clip()->Name(), "Voices/RUS/01");
  EXPECT_FLOAT_EQ(VoicesController::Play(Voices::Purple), 1.0f);
  EXPECT_EQ(Expose<VoicesController>::Source().Clip()->Name(), "Voices/ENG/01");
  EXPECT_EQ(Expose<VoicesController>::Source().Object().Tag(), "Voice");
}

TEST_F(SoundFamiliesTest, PathsOfEveryFamily) {
  Clip("Voices/ENG/43", 0.5);
  Clip("AnimalSound/Korova", 0.5);
  Clip("notu sound/12", 0.5);
  Clip("music/PopBalloon", 0.5);
  Clip("knopki/Play", 0.5);
  Clip("instrument sound/Baraban", 0.5);
  VoicesController::Play(Voices::Trumpet);
  AnimalSoundController::Play(AnimalSound::Korova);
  NoteSoundController::Play(Note::H);
  AdditiveNotesSoundController::Play(AdditiveNotes::PopBalloon);
  ButtonSoundController::Play(ButtonSounds::Play);
  InstrumentSoundController::Play(Instrument::Baraban);
  // The note family writes the number it plays to the log, and nothing else.
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, "12");
  // Six families, six sources, all sounding together, each its own clip.
  const std::pair<engine::AudioSource*, const char*> playing[] = {
      {&Expose<VoicesController>::Source(), "Voices/ENG/43"},
      {&Expose<AnimalSoundController>::Source(), "AnimalSound/Korova"},
      {&Expose<NoteSoundController>::Source(), "notu sound/12"},
      {&Expose<AdditiveNotesSoundController>::Source(), "music/PopBalloon"},
      {&Expose<ButtonSoundController>::Source(), "knopki/Play"},
      {&Expose<InstrumentSoundController>::Source(), "instrument sound/Baraban"}};
  for (const auto& [source, clip] : playing) {
    EXPECT_TRUE(source->IsPlaying()) << clip;
    EXPECT_EQ(source->Clip()->Name(), clip);
  }
}

TEST_F(SoundFamiliesTest, LanguageChangeLeavesSharedClipsCached) {
  Clip("AnimalSound/Kot", 0.5);
  AnimalSoundController::Play(AnimalSound::Kot);
  RemoveClip("AnimalSound/Kot");
  Localization::SetLocal(Local::RUS);
  EXPECT_FLOAT_EQ(AnimalSoundController::Play(AnimalSound::Kot), 0.5f);
}

TEST_F(SoundFamiliesTest, SlidersReachTheirChannels) {
  Clip("music/Nota1_color", 0.5);
  auto& music = engine::CreateObject("LevelMusic");
  music.SetTag("Music");
  auto& musicSource = music.AddComponent<engine::AudioSource>();
  auto& talk = engine::CreateObject("Talker");
  auto& talkSource = talk.AddComponent<engine::AudioSource>();
  music.AddComponent<VolumeChangeListener>();
  talk.AddComponent<VolumeChangeListener>();

  // Families start from their own stored channel on their first use and follow it.
  engine::Prefs::Instance().SetFloat(GameSettings::VoiceKey, 0.7f);
  engine::Prefs::Instance().SetFloat(GameSettings::SoundKey, 0.2f);
  struct Family {
    const char* name;
    float (*volume)();
    bool voiceChannel;
  };
  const Family families[] = {{"additive notes", &AdditiveNotesSoundController::Volume, false},
                             {"buttons", &ButtonSoundController::Volume, false},
                             {"instruments", &InstrumentSoundController::Volume, false},
                             {"voices", &VoicesController::Volume, true},
                             {"animals", &AnimalSoundController::Volume, true},
                             {"notes", &NoteSoundController::Volume, true}};
  for (const Family& f : families) EXPECT_FLOAT_EQ(f.volume(), f.voiceChannel ? 0.7f : 0.2f) << f.name;
  GameSettings::SetSoundVolumeListener(0.3f);
  GameSettings::SetVoiceVolumeListener(0.6f);
  for (const Family& f : families) EXPECT_FLOAT_EQ(f.volume(), f.voiceChannel ? 0.6f : 0.3f) << f.name;
  EXPECT_FLOAT_EQ(musicSource.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(talkSource.Volume(), 0.6f);
  GameSettings::SetSoundVolumeListener(1.5f);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), 1) << "families clamp";
  EXPECT_FLOAT_EQ(musicSource.Volume(), 1.5f) << "listeners don't";
}

TEST_F(SoundFamiliesTest, AListenerStartsAtTheStoredVolumeAndIgnoresSoundObjects) {
  GameSettings::SubscribeStoringHandlers();
  GameSettings::SetSoundVolumeListener(0.4f);
  auto& music = engine::CreateObject("Music");
  music.SetTag("Music");
  auto& source = music.AddComponent<engine::AudioSource>();
  music.AddComponent<VolumeChangeListener>();
  EXPECT_FLOAT_EQ(source.Volume(), 0.4f);

  float before = ButtonSoundController::Volume();
  auto& familyObject = Expose<ButtonSoundController>::Source().Object();
  size_t handlers = GameSettings::OnVoiceVolumeChange.Count();
  familyObject.AddComponent<VolumeChangeListener>();
  EXPECT_EQ(GameSettings::OnVoiceVolumeChange.Count(), handlers);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), before);

  // A destroyed listener stops following: the next change reaches only the living.
  const size_t following = GameSettings::OnSoundVolumeChange.Count();
  engine::Destroy(music);
  engine.RunFrame(0.1f);
  EXPECT_EQ(GameSettings::OnSoundVolumeChange.Count(), following - 1);
  GameSettings::SetSoundVolumeListener(0.9f);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), 0.9f);
}

}  // namespace
