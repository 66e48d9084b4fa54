/*
 * Answers a press in two steps: an opening shared by all buttons, then one of three branches
 * chosen by the index. The opening ends the previous reaction, makes the character happy and puts
 * the level's own music on its player. The branches then choose item, voice and outfit, and the
 * rainbow and tune branches put another clip on that same player. The clip left there is therefore
 * what the next press finds and compares. Only the tune branch schedules a follow-up, which fades
 * the rainbow once the tune has run its length.
 */
#include "game/panels/color_panel.h"

#include <iterator>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/base/touch_throttle.h"
#include "game/panels/panel_steps.h"
#include "game/screens/levels_settings.h"
#include "game/screens/outfit.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/voices_controller.h"

namespace game {
namespace {

/// Colour button i names the colour, shows item i and dresses in it.
struct ColorRow {
  Voices voice;
  Outfit outfit;
};

// DarkBlue wears the blue outfit and Blue the light-blue one; pink's dress
// is "plate".
const ColorRow kColors[] = {
    {Voices::Purple, {"purple/tyfel", "purple/bantik", "purple/platie"}},
    {Voices::DarkBlue, {"blue/tyfel", "blue/bantik", "blue/platie"}},
    {Voices::Brown, {"brown/tyfel", "brown/bantik", "brown/platie"}},
    {Voices::Blue, {"light_blue/tyfel", "light_blue/bantik", "light_blue/platie"}},
    {Voices::Red, {"red/tyfel", "red/bantik", "red/platie"}},
    {Voices::Yellow, {"yellow/tyfel", "yellow/bantik", "yellow/platie"}},
    {Voices::Orange, {"orange/tyfel", "orange/bantik", "orange/platie"}},
    {Voices::Pink, {"pink/tyfel", "pink/bantik", "pink/plate"}},
    {Voices::Green, {"green/tyfel", "green/bantik", "green/platie"}},
};

// Nine rows give colour buttons 0 to 8, so the rainbow button 9 comes right after them. A tenth
// row would take index 9 as a colour, because Press tests the colour range first.
constexpr int kColorCount = static_cast<int>(std::size(kColors));
constexpr int kRainbowButton = 9;
constexpr int kRainbowItem = 9;
const AdditiveNotes kRainbowTunes[] = {AdditiveNotes::Nota1_color, AdditiveNotes::Nota2_color};
constexpr int kFirstTuneButton = 10;

constexpr float kRainbowFadeSeconds = 0.4f;
constexpr float kSlowestRainbow = 0.2f;
constexpr float kFastestRainbow = 0.6f;
constexpr const char* kRainbowTag = "Ignore";

/// The parts of kind T of the rainbow itself: tagged "Ignore" anywhere in
/// the item, inactive ones included.
template <class T>
std::vector<T*> RainbowParts(const engine::SceneObject& item) {
  std::vector<T*> parts;
  for (T* part : item.GetComponentsInChildren<T>(true)) {
    if (part->Object().CompareTag(kRainbowTag)) parts.push_back(part);
  }
  return parts;
}

/// Brings the rainbow out; its colliders make it tappable.
void ShowRainbow(const engine::SceneObject& item) {
  for (engine::Animator* animator : RainbowParts<engine::Animator>(item)) {
    // Each animator draws its own speed between 0.2 and 0.6, so the parts of the rainbow do not
    // move in step.
    animator->SetSpeed(engine::GlobalRandom().Range(kSlowestRainbow, kFastestRainbow));
    animator->SetEnabled(true);
  }
  for (engine::ParticleSystem* particles : RainbowParts<engine::ParticleSystem>(item)) particles->Play();
  for (engine::SpriteRenderer* sprite : RainbowParts<engine::SpriteRenderer>(item)) {
    engine::FadeAlpha(*sprite, 1, kRainbowFadeSeconds);
  }
  // Unlike the loops above, this one does not look at the tag: every collider in the item is
  // switched on, whatever part it belongs to.
  for (engine::Collider2D* collider : item.GetComponentsInChildren<engine::Collider2D>(true)) {
    collider->SetEnabled(true);
  }
}

/// Fades the rainbow away; the item's other parts stay shown.
void HideRainbow(const engine::SceneObject& item) {
  // The animators stop at once while the sprites still take 0.4 seconds to fade, so the rainbow
  // fades in the pose it had reached.
  for (engine::Animator* animator : RainbowParts<engine::Animator>(item)) animator->SetEnabled(false);
  for (engine::ParticleSystem* particles : RainbowParts<engine::ParticleSystem>(item)) particles->Stop();
  for (engine::SpriteRenderer* sprite : RainbowParts<engine::SpriteRenderer>(item)) {
    engine::FadeAlpha(*sprite, 0, kRainbowFadeSeconds);
  }
  for (engine::Collider2D* collider : item.GetComponentsInChildren<engine::Collider2D>(true)) {
    collider->SetEnabled(false);
  }
}

}  // namespace

// An index outside 0 to 11 still gets the whole opening but matches no branch, so it shows nothing
// and leaves the prompt's due time alone.
void ColorPanelHandler::Press(int index) {
  // Asked before StopAll, so a refused press leaves the running reaction untouched.
  if (!TouchThrottle::Current().IsTouchable()) return;
  _context.StopAll();
  Level& level = _context.ShownLevel();
  engine::SkeletalAnimation& character = CharacterOf(level);
  // Has to follow StopAll, which has just put the character on its idle animation and would
  // otherwise replace this one.
  PlayThenLoop(character, "happy", "idle");
  // After a colour press this player still holds the level's music, which simply goes on. After a
  // rainbow or tune press it holds another clip, so the level's music is started again.
  engine::AudioSource& player = *level.AudioSource;
  // Music that plays on is not restarted.
  if (player.Clip() != level.BackAudioClip) StartMusic(player, level.BackAudioClip, true);

  if (index >= 0 && index < kColorCount) {
    const ColorRow& row = kColors[index];
    _context.PostponePrompt(VoicesController::Play(row.voice));
    level.Item(index);
    Dress(character, row.outfit);
  } else if (index == kRainbowButton) {
    VoicesController::Play(Voices::Rainbow);
    if (engine::SceneObject* rainbow = level.Item(kRainbowItem)) ShowRainbow(*rainbow);
    Dress(character, kPinkOutfit);
    // The rainbow borrows the animal level's song.
    if (const Level* song = LevelsSettings::Instance()->LevelAt(IndexOf(kAnimalPanel))) {
      StartMusic(player, song->BackAudioClip, true);
    }
    // Read back from the player, so it is the song's length if the animal level was found and the
    // level music's otherwise. The clip loops, so the prompt is put off by one round of it, not
    // until it stops.
    _context.PostponePrompt(LengthOf(player.Clip()));
  } else if (index == kFirstTuneButton || index == kFirstTuneButton + 1) {
    engine::SceneObject* rainbow = level.Item(kRainbowItem);
    if (rainbow) ShowRainbow(*rainbow);
    Dress(character, kPinkOutfit);
    // Button 11 plays kRainbowTunes[11 - 10], the second tune. It does not loop, so its length is
    // also the moment to hide the rainbow.
    StartMusic(player, AdditiveNotesSoundController::GetAudioClip(kRainbowTunes[index - kFirstTuneButton]), false);
    const float length = LengthOf(player.Clip());
    _context.PostponePrompt(length);
    // The next admitted press cancels this through StopAll, and a rainbow tap cancels it through
    // the dispatcher; in both cases this fade does not happen.
    if (rainbow)
      _context.FollowUp(length, [rainbow = engine::Ref<engine::SceneObject>(rainbow)] { HideRainbow(*rainbow); });
  }
}

}  // namespace game
