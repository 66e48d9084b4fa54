/*
 * Brings the menu in from behind its cover and starts the game on play. Start readies the
 * character, the panel and the music before it lifts the cover. Play begins loading the game scene
 * at once but holds it back, so that the load and the button's sound run side by side.
 */
#include "game/screens/menu_controller.h"

#include "engine/app/grown_up_hold.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/system.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/timed_actions.h"
#include "game/screens/cover.h"
#include "game/settings/game_settings.h"
#include "game/sound_families/button_sound_controller.h"

namespace game {
namespace {

constexpr float kPanelY = 135;
constexpr float kPanelSeconds = 0.5f;
constexpr float kMusicVolume = 0.8f;
constexpr float kUncoverSeconds = 1;

}  // namespace

void MenuController::Start() {
  // A character that can't be undressed must not keep the menu covered.
  engine::Guard([&] { Animation->Skeleton().SetAttachment("rot2", ""); }, [&] { return Describe(); });
  engine::AnchoredY(*BPanel, kPanelY, kPanelSeconds).SetEase(engine::Ease::Linear);
  // A sound setting of 0.5 plays the music at 0.4.
  MenuAudioSource->SetVolume(GameSettings::SoundVolumeListener() * kMusicVolume);
  engine::KeepScreenAwake(true);
  // The cover takes 1 s to lift and the panel 0.5 s to slide, so the panel is in place before
  // touches get through.
  LiftCover(FadeImage, kUncoverSeconds);
}

void MenuController::OnPlayButtonClick() {
  msLoadingPanel->SetActive(true);
  StartRoutine(Play(), "Play");
}

engine::Routine MenuController::Play() {
  std::shared_ptr<engine::AsyncLoad> load = engine::Engine::Current().Scenes().LoadSceneAsync("Scene");
  // Set right after the call, since a load that finished first would open the scene in the middle
  // of the sound.
  load->allowSceneActivation = false;
  const float length = ButtonSoundController::Play(ButtonSounds::Play);
  // The lambda's copy of the pointer keeps the load alive after this routine has ended.
  TimedActions::Invoke(length, [load] { load->allowSceneActivation = true; });
  // Nothing follows this wait; a co_await is what makes the function a coroutine that StartRoutine
  // can run.
  co_await engine::NextFrame{};
}

void MenuController::OnRateButtonClick() {
  ButtonSoundController::Play(ButtonSounds::Knopki_menu);
  engine::LeaveToAddress(StoreUrl);
}

void MenuController::RegisterKind() {
  engine::KindBuilder<MenuController>("MenuController")
      .Field("Animation", &MenuController::Animation)
      .Field("BPanel", &MenuController::BPanel)
      .Field("MenuAudioSource", &MenuController::MenuAudioSource)
      .Field("msLoadingPanel", &MenuController::msLoadingPanel)
      .Field("FadeImage", &MenuController::FadeImage)
      .Field("StoreUrl", &MenuController::StoreUrl)
      .Operation("OnPlayButtonClick", &MenuController::OnPlayButtonClick)
      .Operation("OnRateButtonClick", &MenuController::OnRateButtonClick)
      .Register();
}

}  // namespace game
