#include "game/settings/localizated_image.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/base/languages.h"
#include "game/base/localization.h"

namespace game {

void LocalizatedImage::Start() {
  engine::Log::Debug(Object().Name());
  // Called directly because the subscription below brings only later changes.
  LocalMy(Localization::Local());
  Localization::OnLocalizationChange.Subscribe(this, &LocalizatedImage::LocalMy);
}

// Without this the event would still hold a destroyed component.
void LocalizatedImage::OnDestroy() { Localization::OnLocalizationChange.Unsubscribe(this, &LocalizatedImage::LocalMy); }

void LocalizatedImage::LocalMy(Local local) {
  size_t entry = LanguageIndex(local);
  auto* image = Object().GetComponent<engine::Image>();
  if (!image || entry >= LocalSprites.size()) {
    engine::Log::Warning(Describe() + ": no image or no sprite " + std::to_string(entry) + " to show");
    return;
  }
  image->SetSprite(LocalSprites[entry]);
}

}  // namespace game
