/*
 * Checks six sound families against their resource paths, the language and the two volume
 * channels. Clips are written where a family should look for them; playing a key then shows the
 * path, the length and the source in use. Families hold static state that is set up on first use,
 * so the slider test reads their volumes before a slider moves. Sound and voice settings travel to
 * families and volume listeners as separate events.
 */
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
  // The same key has a clip of its own length in each language, so the duration Play returns, 1.5
  // or 1.0, tells which one was loaded.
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
  // Some families name their files by number, as Voices::Trumpet does with 43 and Note::H with 12,
  // the others by the key's name. A wrong path would find no clip, and Play throws on that. The
  // voice path also relies on the game starting in English.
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
  EXPECT_TRUE(engine::Log::Contains("12", engine::LogLevel::Debug));
  // Six families, six sources, all sounding together.
  EXPECT_TRUE(Expose<VoicesController>::Source().IsPlaying());
  EXPECT_TRUE(Expose<AnimalSoundController>::Source().IsPlaying());
  EXPECT_TRUE(Expose<NoteSoundController>::Source().IsPlaying());
  EXPECT_TRUE(Expose<AdditiveNotesSoundController>::Source().IsPlaying());
  EXPECT_TRUE(Expose<ButtonSoundController>::Source().IsPlaying());
  EXPECT_EQ(Expose<InstrumentSoundController>::Source().Clip()->Name(), "instrument sound/Baraban");
}

TEST_F(SoundFamiliesTest, LanguageChangeLeavesSharedClipsCached) {
  Clip("AnimalSound/Kot", 0.5);
  AnimalSoundController::Play(AnimalSound::Kot);
  // With the file gone before the language changes, Play can return 0.5 only from the cache;
  // voices, by contrast, load anew after a change.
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
  // The object tagged Music ends up on the sound channel and the untagged one on the voice
  // channel; tag and source are in place before the listener is added.
  music.AddComponent<VolumeChangeListener>();
  talk.AddComponent<VolumeChangeListener>();

  // Families follow their channel from their first use on.
  for (float v : {AdditiveNotesSoundController::Volume(), ButtonSoundController::Volume(),
                  InstrumentSoundController::Volume(), VoicesController::Volume(), AnimalSoundController::Volume(),
                  NoteSoundController::Volume()}) {
    EXPECT_FLOAT_EQ(v, 1);
  }
  // Two different values, so a family tied to the wrong channel would show the other's number.
  GameSettings::SetSoundVolumeListener(0.3f);
  GameSettings::SetVoiceVolumeListener(0.6f);
  EXPECT_FLOAT_EQ(AdditiveNotesSoundController::Volume(), 0.3f);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), 0.3f);
  EXPECT_FLOAT_EQ(InstrumentSoundController::Volume(), 0.3f);
  EXPECT_FLOAT_EQ(VoicesController::Volume(), 0.6f);
  EXPECT_FLOAT_EQ(AnimalSoundController::Volume(), 0.6f);
  EXPECT_FLOAT_EQ(NoteSoundController::Volume(), 0.6f);
  EXPECT_FLOAT_EQ(musicSource.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(talkSource.Volume(), 0.6f);
  GameSettings::SetSoundVolumeListener(1.5f);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), 1) << "families clamp";
  EXPECT_FLOAT_EQ(musicSource.Volume(), 1.5f) << "listeners don't";
}

TEST_F(SoundFamiliesTest, AListenerStartsAtTheStoredVolumeAndIgnoresSoundObjects) {
  GameSettings::SubscribeStoringHandlers();
  // The storing handlers must be subscribed before this change, and the listener is created after
  // it: 0.4 can reach the source only from the stored settings, not from the event.
  GameSettings::SetSoundVolumeListener(0.4f);
  auto& music = engine::CreateObject("Music");
  music.SetTag("Music");
  auto& source = music.AddComponent<engine::AudioSource>();
  music.AddComponent<VolumeChangeListener>();
  EXPECT_FLOAT_EQ(source.Volume(), 0.4f);

  float before = ButtonSoundController::Volume();
  auto& familyObject = Expose<ButtonSoundController>::Source().Object();
  // Counted right before the component is added, so a rise could come only from the listener
  // taking up the voice channel for the family's own object.
  size_t handlers = GameSettings::OnVoiceVolumeChange.Count();
  familyObject.AddComponent<VolumeChangeListener>();
  EXPECT_EQ(GameSettings::OnVoiceVolumeChange.Count(), handlers);
  EXPECT_FLOAT_EQ(ButtonSoundController::Volume(), before);
}

}  // namespace
