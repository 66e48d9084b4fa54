#include "game/panels/number_panel.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/base/list_helpers.h"
#include "game/base/touch_throttle.h"
#include "game/panels/char_lider_sounds.h"
#include "game/panels/panel_steps.h"
#include "game/screens/level.h"
#include "game/screens/levels_settings.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/voices_controller.h"
#include "game/toys/ball_pool.h"

namespace game {
namespace {

/// Digit button i: the number it stands for and the voice that says it.
struct DigitRow {
  int number;
  Voices voice;
};

// Buttons 0 to 8 are the numbers 1 to 9 and button 9 is 0; 10 and 11 are tunes.
const DigitRow kDigits[] = {{1, Voices::One},  {2, Voices::Two}, {3, Voices::Three}, {4, Voices::Four},
                            {5, Voices::Five}, {6, Voices::Six}, {7, Voices::Seven}, {8, Voices::Eight},
                            {9, Voices::Nine}, {0, Voices::Zero}};
constexpr int kDigitCount = static_cast<int>(std::size(kDigits));
const AdditiveNotes kTunes[] = {AdditiveNotes::Nota1_suvru, AdditiveNotes::Nota2_suvru};
constexpr int kLongDancePasses = 3;

constexpr const char* kIdle = "idlepompon";
constexpr const char* kDigitSlot = "nomer";
constexpr const char* kDigitAnimation = "nomer";
constexpr const char* kFirstLongPose = "pose2_jump_right";
const std::vector<std::string> kPoses = {"pose1_star", "pose3jump_left", "pose4", "pose2_jump_right"};

void ShowDigit(engine::SkeletalAnimation& character, const std::string& attachment) {
  engine::Slot* slot = character.Skeleton().FindSlot(kDigitSlot);
  if (!slot) {
    if (character.SkeletonData().standIn) return;  // its file couldn't be loaded, and said so
    engine::Log::Error("character '" + character.Object().Path() + "' has no slot " + kDigitSlot);
    return;
  }
  slot->SetAttachment(attachment);  // "" shows nothing
}

/// The audio sources on the level's default item (asking for it may enable
/// the level and restart its music).
std::vector<engine::AudioSource*> ItemSounds(Level& level) {
  engine::SceneObject* item = level.DefaultObject();
  return item ? item->GetComponents<engine::AudioSource>() : std::vector<engine::AudioSource*>{};
}

void PlayAll(const std::vector<engine::AudioSource*>& sources) {
  for (engine::AudioSource* source : sources) source->Play();
}

/// After a tune on `level`: idle, the music player silent at its usual
/// volume, the item sounds on again. Nothing once another level is current:
/// the carousel has left the panel and the new panel's reset has done its part.
void RestoreAfterTune(Level& level) {
  if (LevelsSettings::Instance()->Curent() != &level) return;
  engine::AnimationState& tracks = CharacterOf(level).AnimationState();
  tracks.ClearTracks();
  tracks.SetAnimation(0, kIdle, true);
  level.AudioSource->Stop();
  level.SetDefaultVolume();
  PlayAll(ItemSounds(level));
}

}  // namespace

void NumberPanelHandler::Reset() {
  if (_pool) _pool->Clear();
}

void NumberPanelHandler::Press(int index) {
  if (!TouchThrottle::Current().IsTouchable()) return;
  Level& level = _context.ShownLevel();
  level.SetDefaultVolume();
  _sounds.StopJump();
  const std::vector<engine::AudioSource*> itemSounds = ItemSounds(level);
  PlayAll(itemSounds);
  engine::SkeletalAnimation& character = CharacterOf(level);

  const bool digit = index >= 0 && index < kDigitCount;
  const bool tune = index == kDigitCount || index == kDigitCount + 1;
  if (digit) {
    const DigitRow& row = kDigits[index];
    _context.PostponePrompt(VoicesController::Play(row.voice));
    ShowDigit(character, std::to_string(row.number));
  } else if (tune) {
    ShowDigit(character, "");
    for (engine::AudioSource* source : itemSounds) source->Stop();
    engine::AudioSource& player = *level.AudioSource;
    player.SetClip(AdditiveNotesSoundController::GetAudioClip(kTunes[index - kDigitCount]));
    const float length = LengthOf(player.Clip());
    _context.PostponePrompt(length);
    player.Play();
    level.SetVolume(1);  // the tune at the full stored sound volume
    // A reset cancels only the last tune's restore: an earlier one may still
    // come after the screen is gone.
    _context.FollowUp(length, [self = engine::Ref<NumberPanelHandler>(this), &level] {
      if (self) RestoreAfterTune(level);  // the levels live as long as the dispatcher
    });
  }

  // Each pose may start with a jump sound, on the toss of a coin.
  auto jumpChance = [self = engine::Ref<NumberPanelHandler>(this)](engine::TrackEntry&) {
    if (engine::GlobalRandom().Range(0, 2) == 1) self->_sounds.PlayJump();
  };
  engine::AnimationState& tracks = character.AnimationState();
  if (digit) {
    _pool->DropBalls(kDigits[index].number);
    tracks.SetAnimation(0, kIdle, false);
    tracks.AddAnimation(1, kDigitAnimation, false, 0);
    tracks.AddAnimation(0, ListHelpers::Some(kPoses), false, 0).Start.Subscribe(nullptr, jumpChance);
  } else {
    tracks.SetAnimation(0, kFirstLongPose, false).Start.Subscribe(nullptr, jumpChance);
    for (int pass = 0; pass < kLongDancePasses; ++pass) {
      for (const std::string& pose : kPoses)
        tracks.AddAnimation(0, pose, false, 0).Start.Subscribe(nullptr, jumpChance);
    }
  }
  tracks.AddAnimation(0, kIdle, true, 0);
}

}  // namespace game
