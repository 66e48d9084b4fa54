/*
 * Update() counts play on each played frame and compares it with the limit; at the limit it hands
 * over to the routine Down(), which walks the later stages in order and ends in FallAsleep(). The
 * stage is the shared state: Sleeps() is derived from it, stops the counting and is mirrored in
 * ScreenHush::Sleeping, so stages are changed through SetStage(). Wake() can break in at any point
 * of the routine and undoes what it has done so far.
 */
#include "game/corner/wind_down.h"

#include <algorithm>
#include <string>

#include "engine/app/rest.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/screen_hush.h"
#include "game/corner/corner_settings.h"
#include "game/corner/play_time.h"
#include "game/panels/game_buttons_controller.h"
#include "game/screens/level.h"
#include "game/screens/levels_settings.h"
#include "game/screens/scene_switcher.h"
#include "game/settings/game_settings.h"

namespace game {
namespace {

/// Shows or hides an image at once, its fades ended.
void ShowNow(engine::Image& image, float alpha) {
  // A fade still running would overwrite the alpha set here.
  engine::KillTweens(image);
  engine::Color color = image.Color();
  color.a = alpha;
  image.SetColor(color);
  image.Object().SetActive(alpha > 0);
}

}  // namespace

void WindDown::Update() {
  if (Sleeps() || !Played()) return;
  PlayTime& time = PlayTime::Current();
  // Counted before the limit is looked at, so with the limit off the time still adds up, and a
  // limit set later in the day includes the play before it.
  time.Add(engine::FrameDuration());
  const int limit = CornerSettings::LimitMinutes();
  if (limit <= 0) {
    SetStage(Stage::Playing);
    return;
  }
  // With a limit of 10 minutes, 480 seconds played leave 120 and soften the music; 600 leave 0 and
  // start the wind-down. The stage falls back to Playing if the limit is raised meanwhile.
  const double left = limit * 60.0 - time.Today();
  if (left <= 0) {
    StartRoutine(Down(), "Down");
    return;
  }
  if (left > kSoftenBefore) {
    SetStage(Stage::Playing);
    return;
  }
  SetStage(Stage::Softened);
  // Caps rather than fades once, so a panel's new music or a tune's return
  // to the music stays soft too.
  Level* level = ShownLevel();
  if (level && level->AudioSource) {
    // A level volume of 0.5 with the listener at 1 is capped at 0.2. Running fades are ended
    // first, or they could raise the volume again.
    const float soft = level->_defaultVolume * kSoftVolume * GameSettings::SoundVolumeListener();
    if (level->AudioSource->Volume() > soft) {
      engine::KillTweens(level->AudioSource);
      level->AudioSource->SetVolume(soft);
    }
  }
}

bool WindDown::Played() const {
  const auto* switcher = Object().GetComponent<SceneSwitcher>();
  const engine::Rest* rest = engine::CurrentRest();
  // The cover takes touches until it is lifted, so its raycast target tells whether the screen can
  // be played.
  if (!SceneSwitcher::IsPlay || !switcher || !switcher->FadeImage || switcher->FadeImage->RaycastTarget()) return false;
  if (Settings && Settings->Hider && Settings->Hider->Object().ActiveSelf()) return false;
  return !rest || rest->Current() == engine::Rest::State::Awake;
}

bool WindDown::ReactionGoesOn() const {
  const auto* dispatcher = Object().GetComponent<GameButtonsController>();
  if (dispatcher && dispatcher->FollowUpPending()) return true;
  const engine::AudioSystem* audio = engine::Engine::Current().FindSystem<engine::AudioSystem>();
  if (!audio) return false;
  if (audio->OneShotsPlaying() > 0) return true;
  // Looping sources are left out: looping music would otherwise keep the reaction from ever
  // counting as over.
  return std::any_of(audio->ActiveSources().begin(), audio->ActiveSources().end(),
                     [](const engine::AudioSource* source) { return source->IsPlaying() && !source->Loop(); });
}

Level* WindDown::ShownLevel() {
  // No level to be found is a normal answer here, so callers test for nullptr.
  try {
    return LevelsSettings::Instance()->Curent();
  } catch (const engine::MissingObject&) {
    return nullptr;
  }
}

void WindDown::SetStage(Stage stage) {
  // Indexed by Stage, so the lines must keep the enum's order and number.
  static constexpr const char* kSays[] = {"play goes on",
                                          "two minutes left: the music softens",
                                          "the day's play is over: the reaction finishes",
                                          "the level's music fades",
                                          "a lullaby; the character yawns",
                                          "asleep: the phone dims"};
  // Update() sets the stage again on each played frame, so only a change is logged.
  if (stage != _stage) engine::Log::Info(std::string("wind-down: ") + kSays[static_cast<int>(stage)]);
  _stage = stage;
  ScreenHush::Sleeping = Sleeps();
}

engine::Routine WindDown::Down() {
  SetStage(Stage::Finishing);
  // From here on presses only hush: nothing new starts over the reaction.
  if (Dimmer) {
    // ShowNow() with alpha 0 also deactivates the object, so it is activated again: an invisible
    // dimmer that still catches presses.
    ShowNow(*Dimmer, 0);
    Dimmer->Object().SetActive(true);
    Dimmer->SetRaycastTarget(true);
  }
  // A reaction's acts follow each other by timers and callbacks, so it is
  // over only once nothing of it has sounded for a moment.
  const double from = engine::GameTime();
  double quietSince = from;
  // If the last sound ends 3 seconds in, the loop ends at about 4. A reaction that never falls
  // quiet is left after 20, and StopAll cuts it short.
  while (engine::GameTime() - quietSince < kQuietAfterReaction && engine::GameTime() - from < kLongestReaction) {
    if (ReactionGoesOn()) quietSince = engine::GameTime();
    co_await engine::NextFrame{};
  }
  Object().SendMessage("StopAll");

  SetStage(Stage::Fading);
  Level* level = ShownLevel();
  engine::Ref<engine::AudioSource> music = level ? level->AudioSource : engine::Ref<engine::AudioSource>();
  if (music) {
    engine::KillTweens(music);
    engine::Tween fade = engine::FadeVolume(*music, 0, kFadeSeconds);
    co_await fade.Wait();
    // Tested again because the source may have gone during the wait.
    if (music) music->Stop();
  } else {
    // Without music the stage lasts as long, so the pace stays the same.
    co_await engine::WaitSeconds{kFadeSeconds};
  }

  SetStage(Stage::Lullaby);
  if (Source && Lullaby) {
    Source->SetClip(Lullaby);
    Source->SetLoop(false);
    Source->SetVolume(GameSettings::SoundVolumeListener());
    Source->Play();
  }
  _sleeper = level ? level->CharacterObject() : nullptr;
  if (_sleeper) {
    // The yawn: a slow stretch up, then settling lower than before.
    engine::Transform& body = _sleeper->GetTransform();
    // Kept before the stretch, so that Wake() can put back the true size even in the middle of the
    // yawn.
    _sleeperScale = body.LocalScale();
    const engine::Vector3 stretched{_sleeperScale.x * 0.96f, _sleeperScale.y * 1.08f, _sleeperScale.z};
    engine::Tween up = engine::ScaleTo(body, stretched, kYawnSeconds / 2);
    co_await up.Wait();
    if (_sleeper) {
      const engine::Vector3 settled{_sleeperScale.x * 1.02f, _sleeperScale.y * 0.94f, _sleeperScale.z};
      engine::Tween down = engine::ScaleTo(_sleeper->GetTransform(), settled, kYawnSeconds / 2);
      co_await down.Wait();
    }
  } else {
    co_await engine::WaitSeconds{kYawnSeconds};
  }
  FallAsleep();
}

void WindDown::FallAsleep() {
  SetStage(Stage::Asleep);
  // The sleeper holds its last pose: nothing it plays moves it any more.
  if (_sleeper) {
    if (auto* skeleton = _sleeper->GetComponent<engine::SkeletalAnimation>()) skeleton->AnimationState().ClearTracks();
  }
  if (Dreams) {
    ShowNow(*Dreams, 0);
    Dreams->Object().SetActive(true);
    engine::FadeAlpha(*Dreams, 1, kDimSeconds);
  }
  if (Dimmer) engine::FadeAlpha(*Dimmer, kDimAlpha, kDimSeconds);
}

void WindDown::Hush() {
  // _lastHush starts at -kHushEvery, so a press at time 0 already gets its answer.
  if (engine::GameTime() - _lastHush < kHushEvery) return;
  _lastHush = engine::GameTime();
  if (Shh) engine::PlayClipAtPoint(Shh, {0, 0, 0}, GameSettings::SoundVolumeListener());
  if (!Twinkle) return;
  // Somewhere over the stage, a little apart from the last one.
  auto* rect = Twinkle->Object().GetComponent<engine::RectTransform>();
  engine::Random& random = engine::GlobalRandom();
  if (rect) rect->SetAnchoredPosition({random.Range(-240.0f, 240.0f), random.Range(120.0f, 480.0f)});
  ShowNow(*Twinkle, 1);
  // The callback holds a Ref of its own and tests it, since the star may be gone when the fade
  // ends.
  engine::Ref<engine::Image> twinkle = Twinkle;
  engine::FadeAlpha(*Twinkle, 0, 0.8f).OnComplete([twinkle] {
    if (twinkle) twinkle->Object().SetActive(false);
  });
}

void WindDown::Wake() {
  // First of all, or Down() would go on to its next stage after the phone is awake.
  StopAllRoutines();
  // Without this the time would still be at the limit, and Update() would wind the phone down
  // again.
  PlayTime::Current().Restart();
  SetStage(Stage::Playing);
  if (Source) Source->Stop();
  if (Dimmer) {
    // Presses reach the phone's buttons at once, without waiting for the dimmer to fade.
    Dimmer->SetRaycastTarget(false);
    engine::Ref<engine::Image> dimmer = Dimmer;
    engine::KillTweens(Dimmer);
    engine::FadeAlpha(*Dimmer, 0, 0.5f).OnComplete([dimmer] {
      if (dimmer) dimmer->Object().SetActive(false);
    });
  }
  if (Dreams) ShowNow(*Dreams, 0);
  // Empty when the phone is woken before the yawn began; there is no scale to restore then.
  if (_sleeper) {
    engine::KillTweens(_sleeper->GetTransform());
    _sleeper->GetTransform().SetLocalScale(_sleeperScale);
    _sleeper = nullptr;
  }
  Object().SendMessage("StopAll");  // the character back on its idle
  if (Level* level = ShownLevel(); level && level->AudioSource && level->IsEnable()) level->BackSound();
}

void WindDown::OnDestroy() {
  // Add() stores only every few seconds of play, so the rest since then is written here.
  PlayTime::Current().Store();
  // The flag is static and outlives this component; left set, it would carry over to the next
  // screen.
  ScreenHush::Sleeping = false;
}

void WindDown::RegisterKind() {
  engine::KindBuilder<WindDown>("WindDown")
      .Field("Lullaby", &WindDown::Lullaby)
      .Field("Shh", &WindDown::Shh)
      .Field("Source", &WindDown::Source)
      .Field("Dimmer", &WindDown::Dimmer)
      .Field("Twinkle", &WindDown::Twinkle)
      .Field("Dreams", &WindDown::Dreams)
      .Field("Settings", &WindDown::Settings)
      .Operation("Hush", &WindDown::Hush)
      .Operation("Wake", &WindDown::Wake)
      .Register();
}

}  // namespace game
