// The endless carousel of the game screen's panels: the arrows slide the
// strip of panels (800 units apart) by one panel, wrapping past either end,
// and every panel chosen makes its level current.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class SwipeScript : public engine::Component {
 public:
  static constexpr float kSpacing = 800;
  static constexpr float kSlideSeconds = 0.5f;

  engine::Ref<engine::SceneObject> GamePanels;      // the container; its rect transform slides
  engine::Ref<engine::RectTransform> CurrentPanel;  // the panel shown; changes when a slide ends
  bool doSwipe = true;                              // a slide may begin
  int Index = 0;                                    // index in the strip of the panel shown or slid to

  /// Lists the active panels (objects tagged "Panel" under GamePanels, in
  /// hierarchy order) and chooses the one named like CurrentPanel.
  void InitGamePanels();
  /// An arrow press: side -1 shows the previous panel, +1 the next. Asks the
  /// touch throttle first; the new panel's level is current at once, and
  /// CurrentPanel follows when the 0.5 s slide ends.
  void OnSwipeButtonClick(int side);

  /// The index of the panel named like CurrentPanel, -1 if none.
  int GetCurrentIndex() const;
  /// Moves the other panels beside panel `index` (the last or the first) so
  /// the strip can slide on past it; returns where that panel goes once the
  /// slide ends, (0, 0, 0) for any other index.
  engine::Vector3 SetNewPanelsPositions(int index);
  /// Ends the reaction in progress and makes panel `index`'s level current.
  void SetDefaultBg(int index);

  void Start() override;

  static void RegisterKind();

 private:
  engine::RectTransform& Container() const;
  engine::Transform& PanelTransform(int index) const;

  std::vector<engine::Ref<engine::RectTransform>> _panels;
};

}  // namespace game
