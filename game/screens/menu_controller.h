// The menu screen: the character, the bottom panel sliding in, the menu
// music, and the play and rate buttons. Play loads the game scene "Scene" in
// the background and lets it take over once the play sound has ended.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/base/project_page.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class SkeletalAnimation;
}  // namespace engine

namespace game {

class MenuController : public engine::Component {
 public:
  engine::Ref<engine::SkeletalAnimation> Animation;  // its skeleton has a slot "rot2"
  engine::Ref<engine::RectTransform> BPanel;
  engine::Ref<engine::AudioSource> MenuAudioSource;
  engine::Ref<engine::SceneObject> msLoadingPanel;
  engine::Ref<engine::Image> FadeImage;  // the cover, lifted when the menu starts
  std::string StoreUrl = ProjectPage();  // opened by the rate button (http or https); "": none

  /// Shows the loading panel and loads "Scene" in the background; it opens
  /// at the later of its load and the end of the play sound. Without a
  /// play sound it opens as soon as it has loaded.
  void OnPlayButtonClick();
  /// Clicks and opens StoreUrl: at once, or under the toddler lock only
  /// for a grown-up's hold (engine::LeaveToAddress).
  void OnRateButtonClick();

  /// Slides the panel in, sets the music, keeps the screen awake and lifts
  /// the cover (Return and Space press play: game/description/key_map.h).
  void Start() override;

  static void RegisterKind();

 private:
  engine::Routine Play();
};

}  // namespace game
