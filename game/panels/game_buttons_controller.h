// The game screen's button dispatcher: routes every game button to the
// handler of the panel the carousel shows, cuts off the previous reaction,
// holds the one pending follow-up of a reaction, and plays the idle prompt
// when nothing has been pressed for a while. Every press of the game screen
// asks the touch throttle first. The handlers, one for each row of the
// panel table, are parts of it, each given the dispatcher as its
// PanelContext and the fields its panel uses.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/base/touch_throttle.h"
#include "game/panels/animal_panel.h"
#include "game/panels/char_lider_sounds.h"
#include "game/panels/color_panel.h"
#include "game/panels/instrument_panel.h"
#include "game/panels/music_panel.h"
#include "game/panels/notes.h"
#include "game/panels/number_panel.h"
#include "game/panels/panel_context.h"
#include "game/panels/rock_studio.h"
#include "game/screens/panel_registry.h"

namespace engine {
class Animator;
class SkeletalAnimation;
}  // namespace engine

namespace game {

class BallPool;

class GameButtonsController : public engine::Component, private PanelContext {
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

  /// A game button (index 0 to 11) of the panel the carousel shows, given
  /// to the handler of its row (game/screens/panel_registry.h); a panel
  /// named like no row routes nowhere. The handlers ask the throttle.
  void OnGameButtonClick(int index);
  /// A button of the phone's bottom bar: clicks when the throttle admits it,
  /// and index 3 then quits the program (under the toddler lock only for a
  /// grown-up's hold, engine::LeaveGame).
  void OnBottomPanelButtonClick(int index);
  /// The menu button click.
  void PlayByttonClick();
  /// The play button chime.
  void PlayPlayByttonClick();

  /// Asks the touch throttle (TouchThrottle::IsTouchable).
  static bool IsTouchable() { return TouchThrottle::Current().IsTouchable(); }

  /// Ends the reaction in progress: cancels the pending follow-up, stops the
  /// voices, asks every handler to reset (PanelHandler::Reset) and puts the
  /// current character on its first "idle" animation.
  void StopAll() override;

  /// Listens to rainbow taps, which cancel the pending follow-up.
  void Start() override;
  /// The idle prompt, once the game has started and while nothing hushes it
  /// (ScreenHush::Hushes); it comes WaitTime after the hush ends.
  void Update() override;
  /// Stops listening and cancels the pending follow-up with the game screen.
  void OnDestroy() override;

  /// Whether the last reaction still has a follow-up to come.
  bool FollowUpPending() const;
  /// The game time at which the next idle prompt is due.
  float CurrentWaitTime() const { return _currentWaitTime; }

  /// The component's description, which is also what the handlers' log lines name.
  std::string Describe() const override { return Component::Describe(); }

  static void RegisterKind();

 private:
  /// The handlers, one for each row of kPanels (a row left without one
  /// fails to compile); OnGameButtonClick finds a panel's by its row.
  std::array<PanelHandler*, kPanels.size()> Handlers() {
    return std::to_array<PanelHandler*>({&_instrumentPanel, &_colorPanel, &_numberPanel, &_musicPanel, &_animalPanel});
  }

  Level& ShownLevel() override;
  void FollowUp(float delay, Action action) override;
  void PostponePrompt(float length) override;
  const std::shared_ptr<engine::Liveness>& OwnerLife() const override { return Life(); }

  /// Cancels the pending follow-up, if any; the handle is kept.
  void CancelFollowUp();

  engine::RoutineHandle _coroutine = 0;  // the pending follow-up of the last reaction; 0 for none
  float _currentWaitTime = 0;            // game time at which the next idle prompt is due
  InstrumentPanelHandler _instrumentPanel{*this, Studio, SoundBoxes};
  MusicPanelHandler _musicPanel{*this, NotesPanel};
  NumberPanelHandler _numberPanel{*this, Sounds, Pool};
  ColorPanelHandler _colorPanel{*this};
  AnimalPanelHandler _animalPanel{*this};
};

}  // namespace game
