// The parent's corner: a grown-up's page over the game screen, opened from
// the settings panel through the grown-up's gate (with or without the
// toddler lock), in pictures and a few words of the game's language. It
// sets the day's play-time limit and the rest when nobody plays, each
// stepped through what the corner offers with a big minus and plus, and
// holds the way into the voice recording mode once that mode hands it its
// entry. Passing the gate wakes a phone that slept after the day's play.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace game {

class WindDown;

class ParentCorner : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneObject> Page;  // shown while the corner is open
  engine::Ref<engine::Image> LimitValue;  // the limit's picture: LimitPictures[i] for CornerSettings::kLimits[i]
  engine::Ref<engine::Image> LimitUnit;   // "min", hidden while the limit is off
  engine::Ref<engine::Image> RestValue;   // the rest's picture: RestPictures[i] for CornerSettings::kRests[i]
  engine::Ref<engine::Image> RestUnit;
  engine::Ref<engine::SceneObject> RecordingRow;  // shown once the recording mode has given its entry
  engine::Ref<WindDown> Phone;                    // the game screen's wind-down, woken by the gate
  std::vector<std::shared_ptr<engine::Sprite>> LimitPictures;
  std::vector<std::shared_ptr<engine::Sprite>> RestPictures;

  /// The voice recording mode's way in: its row on the corner's page calls
  /// it (the corner already stands behind the gate), after the corner closes.
  static void SetRecordingEntry(std::function<void()> entry);

  /// Bound to the settings panel's corner button, a GrownUpHold gated
  /// always: opens the page once the gate is passed, and wakes a sleeping phone.
  void Open();
  void Close();
  /// The limit and the rest one step down or up through what the corner offers, stored at once.
  void LimitLess() { StepLimit(-1); }
  void LimitMore() { StepLimit(1); }
  void RestLess() { StepRest(-1); }
  void RestMore() { StepRest(1); }
  /// Bound to the recording row: closes the corner and enters the recording mode.
  void OpenRecording();
  /// Whether the page is open.
  bool IsOpen() const;

  static void RegisterKind();

 private:
  void StepLimit(int step);
  void StepRest(int step);
  /// Shows the settings in force and whether the recording row has an entry.
  void Show();
};

}  // namespace game
