// The settings panel: the game's volume store (game/base/volume_store.h)
// with its sliders. The component slides the panel in and out over a dimmer,
// sets and stores the volumes through its sliders and switches the language
// between Russian and English, in the order of the languages table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/base/game_state.h"
#include "game/base/languages.h"
#include "game/base/project_page.h"
#include "game/base/volume_store.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Tween;
}  // namespace engine

namespace game {

class GameSettings : public engine::Component, public VolumeStore {
 public:
  /// Bound to the voice and sound sliders' value-changed events.
  void SetVoiceVolume(float value) { SetVoiceVolumeListener(value); }
  void SetSoundVolume(float value) { SetSoundVolumeListener(value); }

  // Set in the scene.
  // The languages' badges, one per row of the languages table, each set by
  // the field its row names (RusImage, EndImage); the current language's
  // badge is shown, a language without a row showing the stand-in's.
  std::vector<engine::Ref<engine::Image>> Badges = std::vector<engine::Ref<engine::Image>>(Languages().size());
  engine::Ref<engine::Slider> VoiceSlider;   // value-changed bound to VoiceVolume
  engine::Ref<engine::Slider> SoundSlider;   // value-changed bound to SoundVolume
  engine::Ref<engine::RectTransform> Panel;  // slides in and out
  engine::Ref<engine::Image> Hider;          // the dimmer behind the panel, active only while it is out
  std::string SiteUrl = ProjectPage();       // opened by the site button; "": none

  /// Remembers the panel's hidden place, makes every active audio source
  /// follow its volume channel, subscribes the storing handlers, shows the
  /// stored volumes on the sliders (0 for a channel a muted start holds
  /// silent; greyed and still where no sound can be heard) and hides the
  /// badges of the languages not in use. A panel with unset fields skips its
  /// own steps with a log line.
  void Awake() override;

  /// Click; the dimmer fades in over 0.3 s and the panel slides to world y 0
  /// over 0.6 s. Under the toddler lock only behind the grown-up's gate.
  void ShowSettings();
  /// Click; the dimmer fades out over 0.3 s and goes inactive, the panel
  /// slides back to its hidden anchored y over 0.6 s.
  void HideSettings();
  /// Click; ends the badges' fades, switches to the next language of the
  /// table (RUS becomes ENG, ENG and a language without a row RUS) and
  /// cross-fades the badges over 0.4 s.
  void OnSwichLangButtonClick();
  /// Opens SiteUrl (http or https only; under the toddler lock only for a
  /// grown-up's hold, engine::LeaveToAddress), then clicks.
  void OnSiteButtonClock();

 private:
  /// Shows the channel's volume on its slider.
  static void ShowVolume(engine::Slider& slider, const char* key);

  /// Names the unset panel fields, "" when every one is set.
  std::string MissingFields() const;
  /// Ends the panel's move at once, its per-step callback included.
  void FinishPanelTweens();
  /// Keeps the dimmer where it is while `move` carries the panel.
  void PinHider(engine::Tween& move);

  engine::Vector3 _startPos;
};

}  // namespace game
