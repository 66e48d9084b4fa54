/*
 * Exercises the game's settings panel without drawing: the fixture builds the panel's objects by
 * hand, a test stores volumes or picks a language, and then Create() adds the component, which
 * reads those values as it is created. From there a test presses buttons or moves sliders, steps
 * frames so the tweens advance, and reads the outcome from image colours, active flags, positions,
 * preferences and the audio journal. One test builds the panel from a scene document instead, and
 * a last group checks an image that follows the current language.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/io/scene_file.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_kinds.h"
#include "game/base/languages.h"
#include "game/base/localization.h"
#include "game/settings/game_settings.h"
#include "game/settings/localizated_image.h"
#include "game/settings/settings_kinds.h"
#include "game/sound_families/volume_change_listener.h"
#include "support/case_name.h"
#include "support/headless_game.h"
#include "support/wav_writer.h"

using game::GameSettings;
using game::Local;
using game::Localization;

namespace {

// The waits in these tests are whole multiples of this step: 0.2 s is 4 frames and 0.65 s is 13.
constexpr float kDt = 0.05f;
// The panel's anchored height at the start, to which closing has to bring it back; the scene
// document below repeats it as -1280.
constexpr float kHiddenY = -1280;

// A canvas holding a settings panel: the panel hidden below the view with
// the dimmer inside it, a badge a language, two sliders bound to the volume
// properties; the settings component is added by each test.
class SettingsPanel : public test::HeadlessGame {
 protected:
  SettingsPanel() {
    // Keeps the site button from launching a browser; its test looks for the address in the log.
    engine::SetOpenUrlEnabled(false);
    // Clicks() counts the starts of this clip, so it is written before a button can play it.
    Clip("knopki/Knopki_menu", 0.1);
    _audio = engine.FindSystem<engine::AudioSystem>();

    _canvas = &engine.Scenes().ActiveScene().CreateObject("Canvas");
    _canvas->AddComponent<engine::Canvas>();
    _settingsObject = &Ui("Settings", _canvas).Object();
    panel = &Ui("Panel", _canvas);
    panel->SetAnchoredPosition({0, kHiddenY});
    // As a child of the panel the dimmer would travel with it, which is why the tests check its
    // world position while the panel slides.
    hider = &Ui("Hider", &panel->Object()).Object().AddComponent<engine::Image>();
    // Transparent and inactive is the closed state, from which opening has to switch the dimmer on
    // and fade it in.
    hider->SetColor({0, 0, 0, 0});
    hider->Object().SetActive(false);
    // Badges are added in the order of the languages table, so badges[i] belongs to row i.
    // Create() and the LanguageIndex lookups below rely on that order.
    for (const game::Language& language : game::Languages()) {
      badges.push_back(&Ui(language.badgeField, &panel->Object()).Object().AddComponent<engine::Image>());
    }
    rus = badges[game::LanguageIndex(Local::RUS)];
    eng = badges[game::LanguageIndex(Local::ENG)];
    // The sliders are bound to _settingsObject, so that object has to exist by now; the component
    // itself need not, as a binding names its kind and property as text.
    voice = &Slider("Voice", "VoiceVolume");
    sound = &Slider("Sound", "SoundVolume");
  }

  /// Adds the settings component (its creation runs now) wired to the panel.
  GameSettings& Create() {
    // The fields are filled before the component is handed over, because adding it runs its
    // creation, which already uses the sliders and badges.
    auto settings = std::make_unique<GameSettings>();
    for (size_t i = 0; i < badges.size(); ++i) settings->Badges[i] = badges[i];
    settings->VoiceSlider = voice;
    settings->SoundSlider = sound;
    settings->Panel = panel;
    settings->Hider = hider;
    settings->SiteUrl = "https://example.org/developer";
    // The object takes ownership here, so tests work through the returned reference and never
    // delete the component.
    return static_cast<GameSettings&>(_settingsObject->AddComponent(std::move(settings)));
  }

  // Hides the base's Run, whose default step is 0.1 s, so that the tests here share the finer
  // step.
  void Run(double seconds) { HeadlessGame::Run(seconds, kDt); }

  // Goes through the whole journal, so the count covers everything since the test began: opening
  // and then closing the panel gives 2.
  int Clicks() const {
    const auto& entries = _audio->Journal().Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
      return e.event == engine::AudioEvent::Start && e.clip == "knopki/Knopki_menu";
    }));
  }

  // The world position, since the anchored one is relative to the panel and would not show whether
  // the dimmer stays over the view.
  engine::Vector3 HiderWorld() const { return hider->GetTransform().Position(); }
  // Looks only at the object's active flag. An image with alpha 0 still counts as shown, so the
  // fade tests check the colour separately.
  static bool Shown(const engine::Image* image) { return image->Object().ActiveSelf(); }

  engine::AudioSystem* _audio;
  // The pointers from here on are borrowed from the scene's objects; the fixture frees none of
  // them.
  engine::SceneObject* _canvas;
  engine::SceneObject* _settingsObject;
  engine::RectTransform* panel;
  engine::Image* hider;
  std::vector<engine::Image*> badges;  // one a row of the languages table
  engine::Image* rus;
  engine::Image* eng;
  engine::Slider* voice;
  engine::Slider* sound;

 private:
  // Returns the new object's transform; callers go through its Object() to add an image or a
  // slider beside it.
  engine::RectTransform& Ui(const std::string& name, engine::SceneObject* parent) {
    return engine.Scenes().ActiveScene().CreateObject(name, parent).AddComponent<engine::RectTransform>();
  }
  engine::Slider& Slider(const std::string& name, const std::string& property) {
    auto& slider = Ui(name, &panel->Object()).Object().AddComponent<engine::Slider>();
    // Has the same effect as an onValueChanged entry in a scene file: a moved slider passes its
    // value to the named property of the settings component.
    slider.Bindings().push_back({*_settingsObject, "GameSettings", property, {}});
    return slider;
  }
};

struct Creation {
  const char* systemLanguage;
  const char* storedLanguage;  // nullptr: nothing stored
  bool russianBadge;           // else the English one
  Local afterPress;            // the language after one press of the switch
};

void PrintTo(const Creation& c, std::ostream* out) {
  *out << "system " << c.systemLanguage << ", stored " << (c.storedLanguage ? c.storedLanguage : "nothing");
}

class SettingsCreation : public SettingsPanel, public ::testing::WithParamInterface<Creation> {};

// Both sources of the language have to be set before Create(). A stored language wins over the
// system's: with "ru" and a stored "ENG" the English badge stays.
TEST_P(SettingsCreation, ShowsStoredVolumesAndTheBadgeOfTheLanguage) {
  engine::SetSystemLanguageOverride(GetParam().systemLanguage);
  // With nullptr the key stays absent, so the system language decides.
  if (GetParam().storedLanguage) engine::Prefs::Instance().SetString(Localization::Key, GetParam().storedLanguage);
  GameSettings& settings = Create();

  // With no volume stored, both channels start at full.
  EXPECT_FLOAT_EQ(voice->Value(), 1);
  EXPECT_FLOAT_EQ(sound->Value(), 1);
  engine::Image* hidden = GetParam().russianBadge ? eng : rus;
  engine::Image* kept = GetParam().russianBadge ? rus : eng;
  EXPECT_FALSE(Shown(hidden));
  // The hidden badge is left white at alpha 0, ready to be faded in, while the kept one is not
  // recoloured at all.
  EXPECT_EQ(hidden->Color(), engine::Color(1, 1, 1, 0));
  EXPECT_TRUE(Shown(kept));
  EXPECT_EQ(kept->Color(), engine::Color());  // as the scene set it

  settings.OnSwichLangButtonClick();
  EXPECT_EQ(Localization::Local(), GetParam().afterPress);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsCreation,
                         ::testing::Values(Creation{"uk", nullptr, true,
                                                    Local::ENG},  // nothing stored, Ukrainian system
                                           Creation{"de", nullptr, false, Local::RUS},  // nothing stored, German system
                                           Creation{"ru", "ENG", false, Local::RUS},    // ENG at creation
                                           Creation{"en", "GER", true, Local::RUS}),
                         [](const auto& info) {
                           // Both parts go into the name, since either may repeat between rows;
                           // the first row becomes "uk_nothing".
                           return test::CaseName(std::string(info.param.systemLanguage) + " " +
                                                 (info.param.storedLanguage ? info.param.storedLanguage : "nothing"));
                         });  // another language counts as Russian

class EachLanguage : public SettingsPanel, public ::testing::WithParamInterface<size_t> {};

// The language is stored under its enum name, the form in which the switch also writes it, and
// then each badge is compared with the row under test.
TEST_P(EachLanguage, ShowsItsOwnBadgeAlone) {
  const game::Language& language = game::Languages()[GetParam()];
  engine::Prefs::Instance().SetString(Localization::Key, std::string(engine::EnumName(language.local)));
  Create();
  for (size_t i = 0; i < badges.size(); ++i) EXPECT_EQ(Shown(badges[i]), i == GetParam()) << badges[i]->Object().Name();
}

// Range leaves out its end, so this gives one case a row; a language added to the table is tested
// without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, EachLanguage, ::testing::Range<size_t>(0, game::Languages().size()));

// Sources are created before the component, since it attaches its listeners to those it finds as
// it is created. The source tagged "Music" follows the sound volume and the untagged one the voice
// volume.
TEST_F(SettingsPanel, CreationAttachesListenersToActiveSourcesAndStoresSliderMoves) {
  engine::Prefs::Instance().SetFloat(GameSettings::VoiceKey, 0.25f);
  engine::Prefs::Instance().SetFloat(GameSettings::SoundKey, 0.5f);
  auto& music = engine.Scenes().ActiveScene().CreateObject("Music").AddComponent<engine::AudioSource>();
  music.Object().SetTag("Music");
  auto& talk = engine.Scenes().ActiveScene().CreateObject("Talk").AddComponent<engine::AudioSource>();
  auto& asleep = engine.Scenes().ActiveScene().CreateObject("Asleep").AddComponent<engine::AudioSource>();
  // Switched off before Create(), so this source must be passed over and get no listener.
  asleep.Object().SetActive(false);
  Create();

  EXPECT_FLOAT_EQ(voice->Value(), 0.25f);
  EXPECT_FLOAT_EQ(sound->Value(), 0.5f);
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(talk.Volume(), 0.25f);
  EXPECT_EQ(asleep.Object().GetComponent<game::VolumeChangeListener>(), nullptr);

  // A single SetValue runs the whole chain: binding, property, stored preference and the volume of
  // the playing source. No frame is needed in between.
  voice->SetValue(0.75f);
  sound->SetValue(0.125f);
  EXPECT_FLOAT_EQ(engine::Prefs::Instance().GetFloat(GameSettings::VoiceKey), 0.75f);
  EXPECT_FLOAT_EQ(engine::Prefs::Instance().GetFloat(GameSettings::SoundKey), 0.125f);
  EXPECT_FLOAT_EQ(talk.Volume(), 0.75f);
  EXPECT_FLOAT_EQ(music.Volume(), 0.125f);
}

TEST_F(SettingsPanel, AMutedStartShowsSilenceWithoutStoringItAndASlideBringsItsChannelBack) {
  engine::Prefs::Instance().SetFloat(GameSettings::VoiceKey, 0.7f);
  engine::Prefs::Instance().SetFloat(GameSettings::SoundKey, 0.6f);
  // Has to come before Create(), so that the sliders already start at 0 while 0.7 and 0.6 stay in
  // the preferences.
  _audio->HoldSilent();  // --mute
  Create();
  EXPECT_FLOAT_EQ(voice->Value(), 0);
  EXPECT_FLOAT_EQ(sound->Value(), 0);
  EXPECT_FLOAT_EQ(GameSettings::VoiceVolumeListener(), 0);
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 0);
  // The fallback of 1 differs from the stored 0.7, so a lost key would be noticed as well as an
  // overwritten one.
  EXPECT_FLOAT_EQ(engine::Prefs::Instance().GetFloat(GameSettings::VoiceKey, 1), 0.7f) << "the stored level is kept";

  // Moving one slider ends the silence for its own channel only: voice becomes 0.4 and is stored,
  // while sound stays at 0 with 0.6 still kept.
  voice->SetValue(0.4f);
  EXPECT_FLOAT_EQ(GameSettings::VoiceVolumeListener(), 0.4f);
  EXPECT_FLOAT_EQ(engine::Prefs::Instance().GetFloat(GameSettings::VoiceKey, 1), 0.4f);
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 0) << "the other channel is still silent";
  EXPECT_FLOAT_EQ(engine::Prefs::Instance().GetFloat(GameSettings::SoundKey, 1), 0.6f);
}

TEST_F(SettingsPanel, WithoutASoundOutputTheSlidersAreGreyedAndTakeNoPresses) {
  // Replaces the fixture's device in place, before Create(), so that the component meets a machine
  // with no output.
  device = engine::SilentDevice(engine::SilentDevice::kNoOutput);
  // The slider in this fixture has no picture of its own; this one gives the fading something to
  // act on and the test something to read.
  engine::Image& track = voice->Object().AddComponent<engine::Image>();
  Create();
  EXPECT_FALSE(voice->Interactable());
  EXPECT_FALSE(sound->Interactable());
  EXPECT_LT(track.Color().a, 1) << "drawn faded";
  EXPECT_FLOAT_EQ(voice->Value(), 1) << "still showing the stored level";
}

// The language, the stored key and the click change at once, within the press; only the badges
// take time.
TEST_F(SettingsPanel, LanguageSwitchCrossFadesTheBadges) {
  engine::SetSystemLanguageOverride("ru");
  GameSettings& settings = Create();
  settings.OnSwichLangButtonClick();

  EXPECT_EQ(Localization::Local(), Local::ENG);
  EXPECT_EQ(engine::Prefs::Instance().GetString(Localization::Key), "ENG");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Shown(rus));
  EXPECT_TRUE(Shown(eng));
  // Partway through, both badges are active, one fading out as the other fades in.
  Run(0.2);
  EXPECT_GT(rus->Color().a, 0);
  EXPECT_LT(eng->Color().a, 1);
  EXPECT_GT(eng->Color().a, 0);
  // At 0.2 + 0.25 = 0.45 s both fades are over, and the old badge is switched off as well as
  // transparent.
  Run(0.25);
  EXPECT_FALSE(Shown(rus));
  EXPECT_FLOAT_EQ(rus->Color().a, 0);
  EXPECT_TRUE(Shown(eng));
  EXPECT_FLOAT_EQ(eng->Color().a, 1);
}

TEST_F(SettingsPanel, SecondSwitchEndsTheFirstFadesThenSwitchesBack) {
  engine::SetSystemLanguageOverride("ru");
  GameSettings& settings = Create();
  settings.OnSwichLangButtonClick();
  Run(0.2);

  // What the badges look like when the second press announces its language.
  bool rusShown = true;
  // Values that fail the checks below if the announcement never comes.
  float rusAlpha = -1, engAlpha = -1;
  // Captures the badges at the moment of the announcement; looking after the press would already
  // show the second fade's start.
  Localization::OnLocalizationChange.Subscribe(this, [&](Local) {
    rusShown = Shown(rus);
    rusAlpha = rus->Color().a;
    engAlpha = eng->Color().a;
  });
  // The second press first takes the running fades to their end, Russian hidden at 0 and English
  // at 1, and only then announces the new language. The fades back therefore start from a settled
  // state instead of mixing with the old ones.
  settings.OnSwichLangButtonClick();
  EXPECT_EQ(Localization::Local(), Local::RUS);
  EXPECT_FALSE(rusShown);
  EXPECT_FLOAT_EQ(rusAlpha, 0);
  EXPECT_FLOAT_EQ(engAlpha, 1);

  Run(0.2);
  EXPECT_TRUE(Shown(rus));
  EXPECT_GT(rus->Color().a, 0);
  EXPECT_LT(rus->Color().a, 1);
  EXPECT_TRUE(Shown(eng));
  Run(0.25);
  EXPECT_FLOAT_EQ(rus->Color().a, 1);
  EXPECT_FALSE(Shown(eng));
  EXPECT_FLOAT_EQ(eng->Color().a, 0);
}

// Opening is measured in world space and closing in anchored space: the panel goes to the middle
// of the view, but returns to the place it was laid out in.
TEST_F(SettingsPanel, OpensToWorldYZeroAndClosesToItsStartingPlace) {
  GameSettings& settings = Create();
  settings.ShowSettings();
  EXPECT_TRUE(Shown(hider));
  Run(0.65);
  EXPECT_NEAR(panel->GetTransform().Position().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(hider->Color().a, 1);
  EXPECT_NEAR(HiderWorld().y, 0, 1e-3);

  settings.HideSettings();
  Run(0.65);
  EXPECT_NEAR(panel->AnchoredPosition().y, kHiddenY, 1e-3);
  EXPECT_FALSE(Shown(hider));
  // One click for opening and one for closing.
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingsPanel, ClosingWhileOpeningJumpsOpenThenSlidesBack) {
  GameSettings& settings = Create();
  settings.ShowSettings();
  Run(0.3);
  // An assertion, since the rest says nothing if the panel has already arrived.
  ASSERT_LT(panel->GetTransform().Position().y, -1);

  settings.HideSettings();
  // No frame has run since HideSettings(), so the jump to the open place happens within that call.
  EXPECT_NEAR(panel->GetTransform().Position().y, 0, 1e-3);
  Run(0.3);
  EXPECT_LT(panel->AnchoredPosition().y, -1);
  EXPECT_GT(panel->AnchoredPosition().y, kHiddenY);
  EXPECT_NEAR(HiderWorld().y, 0, 1e-3);  // the dimmer stays put while its panel moves
  // At 0.35 s after closing the dimmer is gone while the panel is still sliding: its fade is
  // shorter than the slide.
  Run(0.05);
  EXPECT_FALSE(Shown(hider));
  EXPECT_FLOAT_EQ(hider->Color().a, 0);
  Run(0.3);
  EXPECT_NEAR(panel->AnchoredPosition().y, kHiddenY, 1e-3);
}

TEST_F(SettingsPanel, UnsetPanelFieldsAreLoggedAndMovesStillStored) {
  // Skips Create() so that the fields stay unset. They are reported together in one log line, and
  // the volume setters still work because they need no slider.
  _settingsObject->AddComponent<GameSettings>();
  EXPECT_TRUE(engine::Log::Contains("EndImage RusImage VoiceSlider SoundSlider Panel Hider not set"));
  GameSettings::SetSoundVolumeListener(0.5f);
  EXPECT_FLOAT_EQ(GameSettings::SoundVolumeListener(), 0.5f);
}

TEST_F(SettingsPanel, SiteButtonOpensTheDeveloperPageThenClicks) {
  GameSettings& settings = Create();
  settings.OnSiteButtonClock();
  EXPECT_TRUE(engine::Log::Contains("https://example.org/developer"));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(SettingsPanel, SceneFileBindsTheFieldsAndTheSlidersToTheVolumeProperties) {
  engine::RegisterUiKinds();
  engine::Prefs::Instance().SetFloat(GameSettings::SoundKey, 0.5f);
  // The settings component names objects that come further down the document, so its fields can be
  // bound only once those objects exist. "RusImage" and "EndImage" fill the Russian and English
  // badges, and each onValueChanged entry ties a slider to a volume property.
  nlohmann::json document = nlohmann::json::parse(R"({"objects": [{
    "name": "Menu",
    "components": [
      {"kind": "Canvas"},
      {"kind": "GameSettings", "fields": {
        "RusImage": "Menu/Panel/Rus", "EndImage": "Menu/Panel/Eng", "Hider": "Menu/Panel/Hider",
        "VoiceSlider": "Menu/Panel/Voice", "SoundSlider": "Menu/Panel/Sound", "Panel": "Menu/Panel",
        "SiteUrl": "https://example.org/dev"}}],
    "children": [{
      "name": "Panel", "rect": {"anchoredPosition": [0, -1280]},
      "children": [
        {"name": "Hider", "rect": {}, "components": [{"kind": "Image"}]},
        {"name": "Rus", "rect": {}, "components": [{"kind": "Image"}]},
        {"name": "Eng", "rect": {}, "components": [{"kind": "Image"}]},
        {"name": "Voice", "rect": {}, "components": [{"kind": "Slider", "fields": {"onValueChanged": [
          {"target": "Menu", "kind": "GameSettings", "operation": "VoiceVolume"}]}}]},
        {"name": "Sound", "rect": {}, "components": [{"kind": "Slider", "fields": {"onValueChanged": [
          {"target": "Menu", "kind": "GameSettings", "operation": "SoundVolume"}]}}]}]}]}]})");
  engine::Scene& scene = engine.Scenes().ActiveScene();
  engine::BuildSceneFromJson(document, scene, "settings.json");

  engine::SceneObject* menu = scene.FindByPathSuffix("Menu");
  ASSERT_NE(menu, nullptr);
  GameSettings* settings = menu->GetComponent<GameSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->SiteUrl, "https://example.org/dev");
  EXPECT_FLOAT_EQ(settings->SoundSlider->Value(), 0.5f);
  // Reaches the volume only through the binding read from the document, so this checks the entry
  // itself.
  settings->VoiceSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(GameSettings::VoiceVolumeListener(), 0.25f);
  EXPECT_FALSE(settings->Badges[game::LanguageIndex(Local::RUS)]->Object().ActiveSelf());  // an English system
}

// LocalizatedImage

struct ImageCase {
  const char* storedLanguage;
  Local changedTo;  // none: no change before the image starts
  // The sprite expected at the start: 0 for English, 1 for Russian.
  size_t entry;
};

void PrintTo(const ImageCase& c, std::ostream* out) {
  *out << "stored " << c.storedLanguage << ", set " << engine::EnumName(c.changedTo);
}

class LocalizatedImageChoice : public SettingsPanel, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(LocalizatedImageChoice, ShowsTheCurrentLanguagesSpriteAndFollowsChanges) {
  engine::Prefs::Instance().SetString(Localization::Key, GetParam().storedLanguage);
  // Called for its effect, with the result dropped: the stored language is read before SetLocal
  // below changes it.
  Localization::Local();
  Localization::SetLocal(GetParam().changedTo);
  std::vector<std::shared_ptr<engine::Sprite>> sprites{std::make_shared<engine::Sprite>(),
                                                       std::make_shared<engine::Sprite>()};
  engine::SceneObject& object = engine.Scenes().ActiveScene().CreateObject("Title", _canvas);
  object.AddComponent<engine::RectTransform>();
  auto& image = object.AddComponent<engine::Image>();
  // The sprites are set after the component is added, so it has to choose among them no earlier
  // than the frame run below.
  object.AddComponent<game::LocalizatedImage>().LocalSprites = sprites;
  engine.RunFrame(kDt);

  EXPECT_EQ(image.Sprite(), sprites[GetParam().entry]);
  EXPECT_TRUE(engine::Log::Contains("Title", engine::LogLevel::Debug));
  // Switches to the opposite language, so the expected sprite is 1 - entry. It changes within the
  // call, with no frame run.
  Localization::SetLocal(GetParam().entry == 0 ? Local::RUS : Local::ENG);
  EXPECT_EQ(image.Sprite(), sprites[1 - GetParam().entry]);

  // A destroyed image has to give up its subscription, or later changes would call into a dead
  // object. The frame after Destroy lets the removal take place before the count is compared.
  size_t before = Localization::OnLocalizationChange.Count();
  engine::Destroy(object);
  engine.RunFrame(kDt);
  EXPECT_EQ(Localization::OnLocalizationChange.Count(), before - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalizatedImageChoice,
                         ::testing::Values(ImageCase{"RUS", Local::ENG, 0},  // created after a change to ENG
                                           ImageCase{"ENG", Local::RUS, 1},  // created after a change to RUS
                                           ImageCase{"GER", Local::none, 1}),
                         [](const auto& info) {
                           // Only the stored language names a case, so no two rows may share one.
                           return test::CaseName(info.param.storedLanguage);
                         });  // another language counts as Russian

}  // namespace

namespace {

TEST_F(SettingsPanel, ReopeningDuringTheDimmersFadeOutKeepsItShown) {
  GameSettings& settings = Create();
  settings.ShowSettings();
  Run(0.65);
  settings.HideSettings();
  // Stops inside the dimmer's fade-out, whose end would otherwise fall within the next 0.65 s and
  // switch the dimmer off under the open panel.
  Run(0.1);
  settings.ShowSettings();
  Run(0.65);
  EXPECT_TRUE(Shown(hider)) << "the old fade-out must not hide the dimmer of the open panel";
  EXPECT_FLOAT_EQ(hider->Color().a, 1);
}

}  // namespace
