#include "game/settings/game_settings.h"

#include <vector>

#include "engine/app/grown_up_hold.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/base/localization.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/volume_change_listener.h"

namespace game {
namespace {

constexpr float kHiderSeconds = 0.3f;
constexpr float kPanelSeconds = 0.6f;
constexpr float kBadgeSeconds = 0.4f;
// A slider that can't be heard is drawn faded and grey.
constexpr engine::Color kNoSoundTint{0.6f, 0.6f, 0.6f, 0.5f};

void Click() { ButtonSoundController::Play(ButtonSounds::Knopki_menu); }

void FadeIn(engine::Image& image, float seconds) {
  // Activated before the fade, since an image on an inactive object isn't drawn.
  image.Object().SetActive(true);
  engine::FadeAlpha(image, 1, seconds);
}

/// Fades the image out and deactivates its object once the fade is done.
void FadeOut(engine::Image& image, float seconds) {
  // The callback holds a reference it can test, because the object may be gone when the fade ends.
  engine::Ref<engine::SceneObject> object(image.Object());
  engine::FadeAlpha(image, 0, seconds).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

}  // namespace

void GameSettings::Awake() {
  std::string missing = MissingFields();
  bool panelSet = missing.empty();
  if (panelSet) {
    _startPos = {Panel->AnchoredPosition().x, Panel->AnchoredPosition().y, 0};
  } else {
    engine::Log::Warning(Describe() + ": " + missing + "not set; the panel is left as it is");
  }
  AttachVolumeChangeListeners();
  SubscribeStoringHandlers();
  if (!panelSet) return;
  ShowVolume(*VoiceSlider, VoiceKey);
  ShowVolume(*SoundSlider, SoundKey);
  const size_t shown = LanguageIndex(Localization::Local());
  for (size_t i = 0; i < Badges.size(); ++i) {
    if (i == shown) continue;
    Badges[i]->SetColor({1, 1, 1, 0});
    Badges[i]->Object().SetActive(false);
  }
}

void GameSettings::ShowVolume(engine::Slider& slider, const char* key) {
  // A muted start shows silence without storing it: the stored level comes
  // back only when the player moves the slider.
  if (engine::HeldSilent(key)) {
    slider.SetValueWithoutNotify(0);
  } else {
    // Set with notification, unlike the muted branch: a bound slider may send the value back
    // through the setter, which stores the same level again.
    slider.SetValue(ChannelVolume(key));
  }
  if (engine::HasSoundOutput()) return;
  slider.SetInteractable(false);
  for (engine::Image* image : slider.Object().GetComponentsInChildren<engine::Image>(true)) {
    // Multiplying keeps the differences between the slider's images: opaque white becomes 0.6 grey
    // at half opacity, while darker parts stay darker.
    image->SetColor(image->Color() * kNoSoundTint);
  }
}

std::string GameSettings::MissingFields() const {
  std::vector<std::pair<std::string, bool>> fields;
  for (size_t i = 0; i < Badges.size(); ++i) fields.emplace_back(Languages()[i].badgeField, bool(Badges[i]));
  fields.insert(fields.end(), {{"VoiceSlider", bool(VoiceSlider)},
                               {"SoundSlider", bool(SoundSlider)},
                               {"Panel", bool(Panel)},
                               {"Hider", bool(Hider)}});
  std::string missing;
  for (const auto& [name, set] : fields) {
    if (!set) missing += std::string(name) + " ";
  }
  return missing;
}

void GameSettings::ShowSettings() {
  Click();
  // Under the toddler lock what is stored is a grown-up's: the panel opens
  // only through the gate (the gear's GrownUpHold).
  if (!engine::PassedGate()) return;
  FinishPanelTweens();
  // A close's fade-out still running would deactivate the dimmer once the
  // panel is open again; the new fade-in replaces it.
  engine::KillTweens(*Hider);
  FadeIn(*Hider, kHiderSeconds);
  engine::Tween move = engine::MoveY(Panel->GetTransform(), 0, kPanelSeconds);
  PinHider(move);
}

void GameSettings::HideSettings() {
  Click();
  FinishPanelTweens();
  FadeOut(*Hider, kHiderSeconds);
  // The hidden place was recorded as an anchored position, so the way back must use the anchored
  // tween; the same number as a world y would be another spot.
  engine::Tween move = engine::AnchoredY(*Panel, _startPos.y, kPanelSeconds);
  PinHider(move);
}

void GameSettings::FinishPanelTweens() {
  // Opening moves the panel's transform, closing its rect transform: both are the panel.
  engine::CompleteTweens(Panel->GetTransform(), true);
  engine::CompleteTweens(*Panel, true);
}

void GameSettings::PinHider(engine::Tween& move) {
  move.OnUpdate([hider = Hider] {
    // Put back at the world origin on every step, which cancels any shift the moving panel gives
    // it.
    if (hider) hider->GetTransform().SetPosition({0, 0, 0});
  });
}

void GameSettings::OnSwichLangButtonClick() {
  Click();
  for (engine::Ref<engine::Image>& badge : Badges) engine::CompleteTweens(*badge, true);
  const Local next = NextLanguage(Localization::Local());
  Localization::SetLocal(next);
  const size_t shown = LanguageIndex(next);
  for (size_t i = 0; i < Badges.size(); ++i) {
    if (i == shown) {
      FadeIn(*Badges[i], kBadgeSeconds);
    } else {
      FadeOut(*Badges[i], kBadgeSeconds);
    }
  }
}

void GameSettings::OnSiteButtonClock() {
  engine::LeaveToAddress(SiteUrl);
  Click();
}

}  // namespace game
