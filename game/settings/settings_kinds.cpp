/*
 * Binds the names used in scene files to the members of the settings components. The strings must
 * match the scenes exactly, unusual spellings included, so renaming one breaks the fields or
 * buttons that refer to it.
 */
#include "game/settings/settings_kinds.h"

#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/settings/game_settings.h"
#include "game/settings/localizated_image.h"

namespace game {

void RegisterSettingsKinds() {
  // The two volumes are registered as properties backed by setters, not as fields: a slider that
  // writes VoiceVolume thereby goes through the event, which stores the level and informs the
  // listeners.
  engine::KindBuilder<GameSettings>("GameSettings")
      .Field("RusImage", &GameSettings::RusImage)
      .Field("EndImage", &GameSettings::EndImage)
      .Field("VoiceSlider", &GameSettings::VoiceSlider)
      .Field("SoundSlider", &GameSettings::SoundSlider)
      .Field("Panel", &GameSettings::Panel)
      .Field("Hider", &GameSettings::Hider)
      .Field("SiteUrl", &GameSettings::SiteUrl)
      .Property("VoiceVolume", &GameSettings::SetVoiceVolume)
      .Property("SoundVolume", &GameSettings::SetSoundVolume)
      .Operation("ShowSettings", &GameSettings::ShowSettings)
      .Operation("HideSettings", &GameSettings::HideSettings)
      .Operation("OnSwichLangButtonClick", &GameSettings::OnSwichLangButtonClick)
      .Operation("OnSiteButtonClock", &GameSettings::OnSiteButtonClock)
      .Register();
  engine::KindBuilder<LocalizatedImage>("LocalizatedImage")
      .Field("LocalSprites", &LocalizatedImage::LocalSprites)
      .Register();
}

}  // namespace game
