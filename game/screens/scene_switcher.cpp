/*
 * Opens the game screen and leaves it again, with the cover hiding both changes. Start lifts the
 * cover and, a frame later, has the carousel on the same object collect its panels and show the
 * first level. The back button runs the other way: the cover closes, then PhoneItemsMove tries to
 * load the menu, and its answer decides whether the cover must lift again.
 */
#include "game/screens/scene_switcher.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/touch_throttle.h"
#include "game/screens/cover.h"
#include "game/screens/swipe_script.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "game/sound_families/volume_change_listener.h"

namespace game {

StateValue<bool> SceneSwitcher::IsPlay(false);

void SceneSwitcher::Awake() { AttachVolumeChangeListeners(); }

void SceneSwitcher::Start() { StartRoutine(Begin(), "Begin"); }

engine::Routine SceneSwitcher::Begin() {
  Fade();
  // LevelsSettings deactivates every level at the end of the frame it starts in. Without this wait
  // that would hide the level StartGame has just shown.
  co_await engine::NextFrame{};
  StartGame();
}

void SceneSwitcher::Fade() { LiftCover(FadeImage, kUncoverSeconds); }

void SceneSwitcher::StartGame() {
  if (auto* music = Object().GetComponent<engine::AudioSource>()) music->SetClip(nullptr);
  IsPlay = true;
  // SwipeScript answers by filling its list of panels, which the arrows need, and by opening the
  // current panel's level.
  Object().SendMessage("InitGamePanels");
  // The current panel is switched on by hand because both calls with -1 below pass it over.
  if (auto* carousel = Object().GetComponent<SwipeScript>()) carousel->CurrentPanel->Object().SetActive(true);
  SetGamePanelsState(false, -1);
  for (engine::Image* image : Game->GetComponentsInChildren<engine::Image>(true))
    image->SetColor(engine::Color::White());
  engine::ScaleTo(Game->GetTransform(), {1, 1, 1}, 0.5f);
  SetGamePanelsState(true, -1);
}

void SceneSwitcher::SetGamePanelsState(bool state, int index) {
  if (index == -1) {
    auto* carousel = Object().GetComponent<SwipeScript>();
    // Panels are matched by name, so a panel sharing the current one's name is passed over too.
    const std::string current = carousel ? carousel->CurrentPanel->Object().Name() : std::string();
    for (const auto& panel : GamePanels) {
      if (panel->Object().Name() != current) panel->Object().SetActive(state);
    }
    return;
  }
  for (size_t i = 0; i < GamePanels.size(); ++i) {
    // With (true, 2) panel 2 goes on and the others off; (false, 2) does the reverse. An index
    // past the end gives every panel the opposite of `state`.
    GamePanels[i]->Object().SetActive(static_cast<int>(i) == index ? state : !state);
  }
}

void SceneSwitcher::OnSwitchButtonClick(int key) { StartRoutine(Back(key), "Back"); }

engine::Routine SceneSwitcher::Back(int key) {
  // Comes before the fade, so that the cover swallows touches during the half second it takes to
  // close.
  FadeImage->SetRaycastTarget(true);
  engine::Tween cover = engine::FadeAlpha(*FadeImage, 1, kCoverSeconds);
  co_await cover.Wait();
  Object().SendMessage("PlayByttonClick");
  // A child must never be left on a dark screen that ignores every touch.
  if (!PhoneItemsMove(key)) LiftCover(FadeImage, kRecoverSeconds);
}

bool SceneSwitcher::PhoneItemsMove(int key) {
  bool admitted = TouchThrottle::Current().IsTouchable();
  if (key != 0 || !admitted) return false;
  Object().SendMessage("DisableAllLvl");
  AdditiveNotesSoundController::Stop();
  AnimalSoundController::Stop();
  VoicesController::Stop();
  // False when the load is refused, which makes Back lift the cover.
  return engine::Engine::Current().Scenes().LoadScene("First");
}

void SceneSwitcher::RegisterKind() {
  engine::KindBuilder<SceneSwitcher>("SceneSwitcher")
      .Field("Game", &SceneSwitcher::Game)
      .Field("GamePanels", &SceneSwitcher::GamePanels)
      .Field("FadeImage", &SceneSwitcher::FadeImage)
      .Operation("OnSwitchButtonClick", &SceneSwitcher::OnSwitchButtonClick)
      .Register();
}

}  // namespace game
