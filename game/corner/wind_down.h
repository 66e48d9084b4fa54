// The end of the day's play: counts the game screen's play time (while it
// is shown and played: the cover lifted, the settings panel (and the
// corner opened over it) closed, the toy awake), softens the level's music kSoftenBefore seconds
// before the limit, and at the limit winds the phone down: the reaction
// under way finishes, the level's music fades, a lullaby plays, the
// character yawns and falls asleep, the phone dims. From then on a press
// gets only a soft "shh" and a twinkle, until a grown-up, through the gate,
// wakes it and starts the day's time again. A component on the game
// controller object, beside the dispatcher and the scene switcher.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/base/game_state.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class GameSettings;
struct Level;

class WindDown : public engine::Component {
 public:
  enum class Stage { Playing, Softened, Finishing, Fading, Lullaby, Asleep };
  static constexpr double kSoftenBefore = 120;
  static constexpr float kSoftVolume = 0.4f;        // of the level music's full volume
  static constexpr double kQuietAfterReaction = 1;  // silent seconds that tell the last reaction is over
  static constexpr double kLongestReaction = 20;    // a reaction still going on then is cut short
  static constexpr float kFadeSeconds = 3;          // the level's music fading
  static constexpr float kYawnSeconds = 2.4f;       // the character's stretch and settling down
  static constexpr float kDimSeconds = 3;           // the phone going dark
  static constexpr float kDimAlpha = 1;             // the dimmer shown whole
  static constexpr double kHushEvery = 1;           // at most one "shh" a second

  // Set in the scene.
  std::shared_ptr<engine::AudioClip> Lullaby;
  std::shared_ptr<engine::AudioClip> Shh;
  engine::Ref<engine::AudioSource> Source;  // plays the lullaby
  engine::Ref<engine::Image> Dimmer;        // over the phone; its button is bound to Hush
  engine::Ref<engine::Image> Twinkle;       // a star that shines where a sleeping phone is pressed
  engine::Ref<engine::Image> Dreams;        // the sleeper's "z z z"
  engine::Ref<GameSettings> Settings;       // while its panel is out, nobody plays

  Stage CurrentStage() const { return _stage; }
  /// Whether the phone winds down or sleeps: the day's play is over.
  bool Sleeps() const { return _stage != Stage::Playing && _stage != Stage::Softened; }
  /// While the game screen is played: counts the play and, with a limit set, follows it.
  void Update() override;
  /// Bound to the dimmer's button: the soft "shh" and a twinkle.
  void Hush();
  /// A grown-up woke the phone: the day's time starts again, the phone
  /// brightens, the character wakes and the level's music comes back.
  void Wake();
  /// Keeps the day's time.
  void OnDestroy() override;
  static void RegisterKind();

 private:
  /// Whether the game screen is shown and played now.
  bool Played() const;
  /// Whether the reaction of the last press still sounds or has a step to come.
  bool ReactionGoesOn() const;
  /// The level shown now, or nullptr.
  static Level* ShownLevel();
  void SetStage(Stage stage);
  engine::Routine Down();
  void FallAsleep();

  Stage _stage = Stage::Playing;
  double _lastHush = -kHushEvery;
  engine::Vector3 _sleeperScale{1, 1, 1};
  engine::Ref<engine::SceneObject> _sleeper;  // the character put to sleep
};

}  // namespace game
