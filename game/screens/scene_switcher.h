// The game screen's entry and exit: fades the cover away and starts the
// game (the carousel picks the starting panel), and on the back button
// covers the screen again and returns to the menu "First".
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/base/game_state.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class SceneSwitcher : public engine::Component {
 public:
  static constexpr float kUncoverSeconds = 1;
  static constexpr float kCoverSeconds = 0.5f;
  /// How fast the cover lifts again when the back press did not leave.
  static constexpr float kRecoverSeconds = 0.5f;

  engine::Ref<engine::SceneObject> Game;  // the phone's game view
  std::vector<engine::Ref<engine::RectTransform>> GamePanels;
  engine::Ref<engine::Image> FadeImage;  // the cover; swallows touches while it catches them

  /// The game has started; set once in an engine, never cleared.
  static StateValue<bool> IsPlay;

  /// Bound to the back button with key 0: covers the screen and, 0.5 s
  /// later, returns to the menu if the key is 0 and the touch throttle
  /// admits it; otherwise lifts the cover again.
  void OnSwitchButtonClick(int key);

  /// Lifts the cover over 1 s, then lets touches through.
  void Fade();
  /// Starts the game: the carousel's starting panel, the panels, the phone.
  void StartGame();
  /// Index -1: every panel but the carousel's current one gets `state`;
  /// otherwise panel `index` gets `state` and every other panel the opposite.
  void SetGamePanelsState(bool state, int index);
  /// The back routine's last step; returns whether it left for the menu.
  bool PhoneItemsMove(int key);

  /// Gives every active audio source of the loaded scenes a volume listener.
  void Awake() override;
  void Start() override;

  static void RegisterKind();

 private:
  engine::Routine Begin();
  engine::Routine Back(int key);
};

}  // namespace game
