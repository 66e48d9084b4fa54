// The game screen's button dispatcher: routes every game button to the
// handler of the panel the carousel shows, cuts off the previous reaction,
// holds the one pending follow-up of a reaction, and plays the idle prompt
// when nothing has been pressed for a while. It also owns the global touch
// throttle that every press of the game screen asks first.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/panels/char_lider_sounds.h"
#include "game/panels/notes.h"
#include "game/panels/rock_studio.h"

namespace engine {
class Animator;
class SkeletalAnimation;
}  // namespace engine

namespace game {

class BallPool;
struct Level;

class GameButtonsController : public engine::Component {
 public:
  using CharLiderSounds = game::CharLiderSounds;
  using RockStudio = game::RockStudio;
  using Notes = game::Notes;

  std::vector<engine::Ref<engine::SkeletalAnimation>> SoundBoxes;  // the speaker boxes on the phone
  CharLiderSounds Sounds;                                          // the number panel's cheers
  RockStudio Studio;                                               // the instrument panel's stage
  Notes NotesPanel;                                                // the music panel's notes and speakers
  float WaitTime = 13;                                // quiet seconds after a reaction before the idle prompt
  std::vector<engine::Ref<engine::Animator>> Swipes;  // the two arrow buttons, wiggled by the prompt
  engine::Ref<BallPool> Pool;                         // the balls the number panel drops

  /// A game button (index 0 to 11) of the panel the carousel shows; any
  /// panel name but the five routes nowhere. The handlers ask the throttle.
  void OnGameButtonClick(int index);
  /// A button of the phone's bottom bar: clicks when the throttle admits it,
  /// and index 3 then quits the program (under the toddler lock only for a
  /// grown-up's hold, engine::LeaveGame).
  void OnBottomPanelButtonClick(int index);
  /// The menu button click.
  void PlayByttonClick();
  /// The play button chime.
  void PlayPlayByttonClick();

  /// Admits at most one press per second of game time across the whole
  /// game: true when admitted, and an admitted question uses up the next
  /// second whether or not the caller acts on it.
  static bool IsTouchable();

  /// Ends the reaction in progress: cancels the pending follow-up, stops the
  /// additive-notes, voice, instrument and animal families, parks the balls
  /// (a slide away from the number panel stops its balls falling), puts the
  /// current character on its first "idle" animation and stills the speaker boxes.
  void StopAll();

  /// Listens to rainbow taps, which cancel the pending follow-up.
  void Start() override;
  /// The idle prompt, once the game has started.
  void Update() override;
  /// Stops listening and cancels the pending follow-up with the game screen.
  void OnDestroy() override;

  /// The game time at which the next idle prompt is due.
  float CurrentWaitTime() const { return _currentWaitTime; }

  static void RegisterKind();

 private:
  void InstrumentPanel(int index);
  void MusicPanel(int index);
  void NumberPanel(int index);
  void ColorPanel(int index);
  void AnimalPanel(int index);

  /// The level of the panel the carousel shows. During a slide that is
  /// still the old panel's level while the new one is already current, so a
  /// note played as its panel slides away cheers its own character. Throws
  /// std::runtime_error while no panel is shown.
  Level& ShownLevel();
  /// Cancels the pending follow-up, if any; the handle is kept.
  void CancelFollowUp();
  /// Clears every track of every speaker box; a box that fails is logged
  /// and the others are still cleared.
  void StillSoundBoxes();
  /// Runs `action` after `delay` seconds of game time as the pending follow-up.
  void FollowUp(float delay, std::function<void()> action);
  /// The idle prompt waits until WaitTime after a sound of `length` seconds
  /// started now has ended.
  void PostponePrompt(float length);

  engine::RoutineHandle _coroutine = 0;  // the pending follow-up of the last reaction; 0 for none
  float _currentWaitTime = 0;            // game time at which the next idle prompt is due
  // Set by every reset and instrument press, cleared by an instrument's
  // lights-on step: while set, a lights-on step in flight starts no tune.
  bool _lockCallback = false;

  static float _time;       // the earliest game time at which the next press is admitted
  static float _deltaTime;  // the throttle's interval
};

}  // namespace game
