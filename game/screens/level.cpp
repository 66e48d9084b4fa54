/*
 * Switches a level's scenery items and background music on and off. DefaultObject and Item first
 * have Inite build the item table, then change the selected index _privIndex, which EnableCurrent
 * and DisableCurrent read to find their item. Enable disables the levels held by LevelsSettings
 * before it turns its own on, so one at most is enabled. Fades and the particle start are tweens
 * and delayed calls that go on after the methods return.
 */
#include "game/screens/level.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/base/timed_actions.h"
#include "game/screens/levels_settings.h"
#include "game/settings/game_settings.h"
#include "game/toys/clouds_animaton.h"

namespace game {
namespace {

constexpr float kMusicFadeSeconds = 0.6f;
constexpr float kParticleDelay = 0.1f;
constexpr float kSlowestRandomAnim = 0.2f;
constexpr float kFastestRandomAnim = 0.6f;
const engine::Color kShownMesh{1, 1, 1, 1};
const engine::Color kHiddenMesh{0, 0, 0, 0};

/// Calls `f` on every component of kind T in the item and all its
/// descendants, inactive ones too; objects tagged "Ignore" are skipped when asked.
template <class T, class F>
void ForEachIn(const engine::SceneObject& item, bool skipIgnored, F&& f) {
  for (T* component : item.GetComponentsInChildren<T>(true)) {
    // Only the object's own tag counts: an untagged child of an "Ignore" object is still visited.
    if (skipIgnored && component->Object().CompareTag("Ignore")) continue;
    f(*component);
  }
}

}  // namespace

engine::SceneObject* Level::CharacterObject() const { return Animation ? &Animation->Object() : nullptr; }

void Level::Inite() {
  if (_isInit) return;
  // The table is built once, so children added or renamed later are not picked up.
  _isInit = true;
  engine::SceneObject& root = LevelObject->Object();
  _buttonClickObjects.clear();
  // The child count sets how many names are looked up, not which child gets which number: four
  // children mean a search for "0" to "3", whatever order they stand in.
  for (size_t i = 0; i < root.ChildCount(); ++i) _buttonClickObjects.emplace_back(root.Find(std::to_string(i)));
}

engine::SceneObject* Level::Entry(int index) const {
  // An index out of range and an entry whose object is absent both fall through to the log and
  // nullptr. With three entries, -1 and 3 are refused here.
  if (index >= 0 && static_cast<size_t>(index) < _buttonClickObjects.size()) {
    if (engine::SceneObject* item = _buttonClickObjects[static_cast<size_t>(index)].TryGet()) return item;
  }
  engine::Log::Error("level '" + (LevelObject ? LevelObject->Object().Path() : std::string("?")) +
                     "' has no item named " + std::to_string(index));
  return nullptr;
}

void Level::EnableCurrent() {
  engine::SceneObject* item = Entry(_privIndex);
  if (!item) return;
  item->SetActive(true);
  // Objects tagged "Ignore" are passed over when showing but not when hiding, so once
  // DisableCurrent has hidden one, this method does not bring it back.
  ForEachIn<engine::SpriteRenderer>(*item, true,
                                    [&](engine::SpriteRenderer& r) { engine::FadeAlpha(r, 1, _fadeTime); });
  ForEachIn<engine::MeshRenderer>(*item, true, [](engine::MeshRenderer& r) {
    r.SetEnabled(true);
    r.SetColorOverride("_Color", kShownMesh);
  });
  // The delayed call holds a Ref of its own, because the parameter `p` is gone by the time it
  // runs.
  ForEachIn<engine::ParticleSystem>(*item, true, [](engine::ParticleSystem& p) {
    // Each system is visited here, so none plays or stops its children.
    TimedActions::Invoke(kParticleDelay,
                         [particles = engine::Ref<engine::ParticleSystem>(p)] { particles->Play(false); });
  });
  ForEachIn<engine::Animator>(*item, true, [](engine::Animator& a) {
    if (a.Object().CompareTag("RandomAnim")) {
      // A new speed between 0.2 and 0.6 is drawn at each show, so tagged animators rarely run in
      // step.
      a.SetSpeed(engine::GlobalRandom().Range(kSlowestRandomAnim, kFastestRandomAnim));
    }
    a.SetEnabled(true);
  });
  // The clouds are the one kind enabled here without regard to the "Ignore" tag.
  ForEachIn<CloudsAnimaton>(*item, false, [](CloudsAnimaton& c) { c.SetEnabled(true); });
}

void Level::DisableCurrent() {
  engine::SceneObject* item = Entry(_privIndex);
  if (!item) return;
  // The item leaves the screen at once; the fades below are not seen and serve to bring the
  // sprites to alpha 0, from which the next show fades them in.
  item->SetActive(false);
  // The item has just been deactivated, so this works only because ForEachIn asks for inactive
  // components too.
  ForEachIn<engine::SpriteRenderer>(*item, false,
                                    [&](engine::SpriteRenderer& r) { engine::FadeAlpha(r, 0, _fadeTime); });
  ForEachIn<engine::MeshRenderer>(*item, false, [](engine::MeshRenderer& r) {
    r.SetColorOverride("_Color", kHiddenMesh);
    r.SetEnabled(false);
  });
  ForEachIn<engine::ParticleSystem>(*item, false, [](engine::ParticleSystem& p) {
    p.Clear(false);
    p.Stop(false);
  });
  ForEachIn<engine::Animator>(*item, false, [](engine::Animator& a) { a.SetEnabled(false); });
  ForEachIn<CloudsAnimaton>(*item, false, [](CloudsAnimaton& c) { c.SetEnabled(false); });
}

void Level::FadeMusic(float volume) {
  // The level's volume is scaled by the stored setting: 0.8 with a setting of 0.5 fades to 0.4.
  engine::FadeVolume(*AudioSource, volume * GameSettings::SoundVolumeListener(), kMusicFadeSeconds);
}

void Level::SetDefaultVolume() { FadeMusic(_defaultVolume); }

void Level::SetVolume(float volume) { FadeMusic(volume); }

void Level::BackSound() {
  // The source's volume is not reset here, so the fade below starts from whatever volume it was
  // left at.
  AudioSource->SetClip(BackAudioClip);
  AudioSource->SetLoop(true);
  SetDefaultVolume();
  AudioSource->Play();
}

void Level::Disable() {
  // Enable calls this on every level, including those whose item table was never built; the flag
  // turns them away before Entry would log an error.
  if (!_isEnable) return;
  _isEnable = false;
  DisableCurrent();
  AudioSource->Stop();
}

void Level::Enable() {
  // The loop reaches this level too, so if it is still enabled its selected item is hidden and
  // then shown again. Instance throws when no levels component is published, before anything has
  // changed.
  for (Level& level : LevelsSettings::Instance()->Levels) level.Disable();
  _isEnable = true;
  EnableCurrent();
  BackSound();
}

engine::SceneObject* Level::DefaultObject() {
  Inite();
  // An enabled level already showing its default item is left as it is, so its music does not
  // restart. With Default 0 and item 2 shown, Disable hides item 2 and stops the music, then item
  // 0 is selected and Enable shows it and starts the music again.
  if (_privIndex != Default || !_isEnable) {
    // Hides the item shown now before the default one is selected, so one
    // level never shows two items.
    Disable();
    _privIndex = Default;
    Enable();
  }
  return Entry(_privIndex);
}

engine::SceneObject* Level::Item(int index) {
  Inite();
  // Checked before anything is hidden, so a bad index leaves the present item on screen.
  if (!Entry(index)) return nullptr;
  // DisableCurrent works on the old _privIndex, so it must run before the assignment below.
  if (index != _privIndex) DisableCurrent();
  _privIndex = index;
  EnableCurrent();
  return Entry(_privIndex);
}

}  // namespace game

// Only the configured fields are described; the flags, the selected index and the item table are
// run-time state and start from their initial values.
void engine::RecordFields<game::Level>::Describe(engine::FieldList<game::Level>& fields) {
  fields.Field("Default", &game::Level::Default)
      .Field("LevelObject", &game::Level::LevelObject)
      .Field("Animation", &game::Level::Animation)
      .Field("BackAudioClip", &game::Level::BackAudioClip)
      .Field("AudioSource", &game::Level::AudioSource)
      .Field("_defaultVolume", &game::Level::_defaultVolume)
      .Field("_fadeTime", &game::Level::_fadeTime);
}
