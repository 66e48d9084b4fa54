/*
 * Passes each game button to one panel handler and keeps the state the handlers share: the handle
 * of the single follow-up and the time the idle prompt is due. A handler calls back through
 * PanelContext, with StopAll first and PostponePrompt and FollowUp after it, so a new reaction
 * replaces the old one. Update compares the due time with the game clock on every frame. Start and
 * OnDestroy bracket the time in which rainbow taps can cancel the follow-up.
 */
#include "game/panels/game_buttons_controller.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/app/grown_up_hold.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/ui/rect_transform.h"
#include "game/base/screen_hush.h"
#include "game/base/timed_actions.h"
#include "game/screens/levels_settings.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/swipe_script.h"
#include "game/sound_families/button_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "game/toys/ball_pool.h"
#include "game/toys/rain_bow_tap.h"

namespace game {
namespace {

constexpr int kQuitButton = 3;
constexpr const char* kWiggle = "PlayAnim";

/// The first animation of the character's skeleton whose name contains
/// "idle", or "" when it has none.
std::string FirstIdle(engine::SkeletalAnimation& character) {
  for (const auto& animation : character.SkeletonData().animations) {
    // Matches anywhere in the name, so "idle_drum" counts as much as "idle"; the one the skeleton
    // lists first wins.
    if (animation.name.find("idle") != std::string::npos) return animation.name;
  }
  return {};
}

}  // namespace

void GameButtonsController::OnGameButtonClick(int index) {
  auto* carousel = Object().GetComponent<SwipeScript>();
  if (!carousel) {
    engine::Log::Error(Describe() + " has no carousel beside it; the game buttons do nothing");
    return;
  }
  const PanelRow* row = PanelNamed(carousel->CurrentPanel->Object().Name());
  for (PanelHandler* handler : Handlers()) {
    // Rows are compared by address, so a handler must refer to the table's own row; an equal copy
    // would never match.
    if (&handler->Row() == row) handler->Press(index);
  }
}

void GameButtonsController::OnBottomPanelButtonClick(int index) {
  // A refused press makes no click and cannot quit either.
  if (!IsTouchable()) return;
  PlayByttonClick();
  if (index == kQuitButton) engine::LeaveGame();
}

void GameButtonsController::PlayByttonClick() { ButtonSoundController::Play(ButtonSounds::Knopki_menu); }

void GameButtonsController::PlayPlayByttonClick() { ButtonSoundController::Play(ButtonSounds::Play); }

void GameButtonsController::StopAll() {
  CancelFollowUp();
  VoicesController::Stop();  // every panel's names and the idle prompt
  // All handlers are reset, not just the shown panel's, because the reaction being cut off may
  // have started on another panel.
  for (PanelHandler* handler : Handlers()) handler->Reset();
  // Handlers call StopAll at the start of a press. The guard keeps a failure in the character's
  // animation from ending that press before its own reaction begins.
  engine::Guard(
      [] {
        Level* level = LevelsSettings::Instance()->Curent();
        if (!level || !level->Animation) return;
        std::string idle = FirstIdle(*level->Animation);
        if (idle.empty()) {
          engine::Log::Warning("character '" + level->Animation->Object().Path() + "' has no idle animation");
          return;
        }
        level->Animation->AnimationState().SetAnimation(0, idle, true);
      },
      [this] { return Describe() + ": StopAll"; });
}

// Throws rather than returning null, so handlers can use the level unchecked. This happens without
// a carousel beside the component, or when the carousel's index has no level.
Level& GameButtonsController::ShownLevel() {
  auto* carousel = Object().GetComponent<SwipeScript>();
  Level* level = carousel ? LevelsSettings::Instance()->LevelAt(carousel->GetCurrentIndex()) : nullptr;
  if (!level) throw std::runtime_error("no panel is shown");
  return *level;
}

void GameButtonsController::CancelFollowUp() {
  // Stopped through the scheduler rather than the timed actions' host,
  // which must not be made anew while the game screen is torn down.
  if (_coroutine) engine::Engine::Current().Routines().Stop(_coroutine);
}

bool GameButtonsController::FollowUpPending() const {
  // The handle stays set after the follow-up has run or been stopped, so a nonzero value alone
  // does not mean that something is pending; the scheduler has to be asked.
  return _coroutine && engine::Engine::Current().Routines().IsRunning(_coroutine);
}

// Overwrites the handle without stopping what it referred to. Call StopAll first, or an earlier
// follow-up still waiting can no longer be cancelled.
void GameButtonsController::FollowUp(float delay, Action action) {
  _coroutine = TimedActions::Invoke(delay, std::move(action));
}

// Sets the due time afresh instead of adding to it. At game time 100, a 2 second voice with
// WaitTime 13 makes the prompt due at 115; a second call at 102 for a 10 second tune moves it to
// 125.
void GameButtonsController::PostponePrompt(float length) {
  _currentWaitTime = static_cast<float>(engine::GameTime()) + length + WaitTime;
}

void GameButtonsController::Start() {
  RainBowTap::OnRainBowTap.Subscribe(this, &GameButtonsController::CancelFollowUp);
}

void GameButtonsController::OnDestroy() {
  // Must name the same object and method as the subscription in Start, or a later tap would call
  // into a destroyed component.
  RainBowTap::OnRainBowTap.Unsubscribe(this, &GameButtonsController::CancelFollowUp);
  // A follow-up outliving the game screen would sound on the menu (an
  // animal's cry) or fail on its destroyed objects.
  CancelFollowUp();
}

void GameButtonsController::Update() {
  if (!SceneSwitcher::IsPlay) return;
  const float now = static_cast<float>(engine::GameTime());
  if (ScreenHush::Hushes()) {
    _currentWaitTime = now + WaitTime;
    return;
  }
  // The prompt comes on the first frame past the due time. Due at 115, it plays on a frame at
  // 115.02, and with WaitTime 13 the next is due at 128.02.
  if (_currentWaitTime >= now) return;
  // The prompt's own phrase does not push the next prompt back.
  _currentWaitTime = now + WaitTime;
  for (const auto& arrow : Swipes) arrow->SetTrigger(kWiggle);
  VoicesController::PlaySomeOf({Voices::LetsPlaySomeMore, Voices::HowFun});
}

void GameButtonsController::RegisterKind() {
  // The strings are separate from the C++ names, so renaming a member does not change the name it
  // is registered under. The run state, _coroutine and _currentWaitTime, is not registered.
  engine::KindBuilder<GameButtonsController>("GameButtonsController")
      .Field("SoundBoxes", &GameButtonsController::SoundBoxes)
      .Field("Sounds", &GameButtonsController::Sounds)
      .Field("Studio", &GameButtonsController::Studio)
      .Field("NotesPanel", &GameButtonsController::NotesPanel)
      .Field("WaitTime", &GameButtonsController::WaitTime)
      .Field("Swipes", &GameButtonsController::Swipes)
      .Field("Pool", &GameButtonsController::Pool)
      .Operation("OnGameButtonClick", &GameButtonsController::OnGameButtonClick)
      .Operation("OnBottomPanelButtonClick", &GameButtonsController::OnBottomPanelButtonClick)
      .Operation("PlayByttonClick", &GameButtonsController::PlayByttonClick)
      .Operation("PlayPlayByttonClick", &GameButtonsController::PlayPlayByttonClick)
      .Operation("StopAll", &GameButtonsController::StopAll)
      .Register();
}

}  // namespace game
