#include "game/settings/settings_kinds.h"

#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/base/languages.h"
#include "game/settings/game_settings.h"
#include "game/settings/localizated_image.h"

namespace game {

void RegisterSettingsKinds() {
  engine::KindBuilder<GameSettings> settings("GameSettings");
  // Each language's badge is the field its row names ("EndImage", "RusImage").
  for (size_t i = 0; i < Languages().size(); ++i) {
    settings.Field(Languages()[i].badgeField,
                   [i](GameSettings& panel, const nlohmann::json& j, engine::BindContext& ctx) {
                     engine::FieldCodec<engine::Ref<engine::Image>>::Read(j, panel.Badges[i], ctx);
                   });
  }
  settings.Field("VoiceSlider", &GameSettings::VoiceSlider)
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
