// Swaps the sprite of the UI image on its object when the language changes:
// the entry of LocalSprites at the language's row of the languages table
// (0 for ENG, 1 for RUS and every language without a row).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/base/local.h"

namespace engine {
struct Sprite;
}  // namespace engine

namespace game {

class LocalizatedImage : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> LocalSprites;  // set in the scene, one per language

  /// Logs its object's name, shows the current language's sprite and follows the language.
  void Start() override;
  void OnDestroy() override;

 private:
  /// A missing image or sprite entry leaves the image as it is, with a log line.
  void LocalMy(Local local);
};

}  // namespace game
