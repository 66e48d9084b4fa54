// A headless engine with silent audio, tweens, visibility and UI input, and
// a game screen built in code: a controller object with the levels, the
// carousel, the scene switcher and a stand-in dispatcher, five levels with
// three items each, and five panels 800 units apart under a canvas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/levels_settings.h"
#include "game/screens/panel_registry.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/swipe_script.h"
#include "support/headless_game.h"

namespace test {

/// When the dispatcher's messages came.
struct DispatcherNotes {
  std::vector<double> stops;
  std::vector<double> clicks;
};

/// Answers the dispatcher's messages, noting when they came in notes the
/// test keeps: they outlive the game scene, which a back press destroys.
class DispatcherStandIn : public engine::Component {
 public:
  void StopAll() { notes->stops.push_back(engine::GameTime()); }
  void PlayByttonClick() { notes->clicks.push_back(engine::GameTime()); }

  DispatcherNotes* notes = nullptr;
};

/// Runs a check in the Update phase of every frame.
class Probe : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override { onUpdate(); }
};

/// The PNG bytes of a 2 x 3 picture of red pixels.
extern const std::vector<uint8_t> kRedPicture;

/// The name of panel `index` of the game's table, "ColorPanel".
inline std::string PanelName(size_t index) { return std::string(game::kPanels.at(index)->name); }

class ScreensTest : public HeadlessGame {
 protected:
  ScreensTest();

  struct LevelParts {
    engine::SceneObject* root;
    std::vector<engine::SceneObject*> items;  // by index
    engine::AudioSource* music;
  };

  /// The game screen, starting on `startPanel`; the switcher is added only
  /// when asked, so the carousel and levels can be driven by hand.
  void BuildGameScreen(int startPanel, bool withSwitcher);
  /// The level with `items` items named "0", ... created in reverse order;
  /// each item holds a sprite, a sprite tagged "Ignore", a particle system,
  /// clouds, an animator tagged "RandomAnim" ("Dancer") and a plain one
  /// ("Walker"), and a mesh, a particle system and an animator tagged "Ignore"
  /// ("IgnoredMesh", "IgnoredSparks", "IgnoredDancer").
  LevelParts MakeLevel(const std::string& name, int items);

  /// A character with the dressed slots (boot1, boot2, head_bow, dress) in
  /// green and both outfits in its skin, and a slot "rot2" wearing "rot".
  engine::SkeletalAnimation& MakeCharacter(const std::string& name);
  /// What the dressed slots show, in slot order, space-separated.
  static std::string Wearing(engine::SkeletalAnimation& character);

  engine::SpriteRenderer& Sprite(const LevelParts& level, int item, bool ignored = false) const;
  /// Every item object that is active in the hierarchy, as "Level2/1".
  std::vector<std::string> ShownItems() const;
  float PanelX(int panel) const;
  float ContainerX() const;

  engine::SceneObject* controller = nullptr;
  game::LevelsSettings* levels = nullptr;
  game::SwipeScript* carousel = nullptr;
  game::SceneSwitcher* switcher = nullptr;
  DispatcherStandIn* dispatcher = nullptr;
  DispatcherNotes heard;  // what the dispatcher stand-in was sent
  std::vector<LevelParts> levelParts;
  engine::SkeletalAnimation* girl1 = nullptr;  // the characters of levels 1 and 3
  engine::SkeletalAnimation* girl3 = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* container = nullptr;
  std::vector<engine::SceneObject*> panels;
  engine::SceneObject* game = nullptr;
  engine::SceneObject* backButton = nullptr;
  engine::Image* cover = nullptr;
};

}  // namespace test
