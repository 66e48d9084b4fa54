/*
 * Plays the number panel's cheers on audio sources picked by fixed index, each start setting clip
 * and looping before playing. Supporters have a source to themselves, while jumps and pompons
 * share another.
 */
#include "game/panels/char_lider_sounds.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/base/list_helpers.h"

namespace game {
namespace {

constexpr size_t kSupportersSource = 0;
// Shared by jumps and pompons, so starting one replaces the other's clip.
constexpr size_t kJumpSource = 2;

void PlayOn(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, bool loop) {
  // A missing source makes the call do nothing; SourceAt has already logged an index out of range.
  if (!source) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
}

}  // namespace

engine::AudioSource* CharLiderSounds::SourceAt(size_t index) const {
  if (index < AudioSources.size()) return AudioSources[index].Get();
  engine::Log::Error("the cheer sounds have no audio source " + std::to_string(index));
  return nullptr;
}

void CharLiderSounds::PlayJump() { PlayOn(SourceAt(kJumpSource), ListHelpers::Some(JumpClips), false); }

// Stops whatever source 2 is playing, the looping pompon included.
void CharLiderSounds::StopJump() {
  if (engine::AudioSource* source = SourceAt(kJumpSource)) source->Stop();
}

void CharLiderSounds::PlaySupporters() { PlayOn(SourceAt(kSupportersSource), SupportersClip, true); }

void CharLiderSounds::PlayPompon() { PlayOn(SourceAt(kJumpSource), Pompon, true); }

}  // namespace game

void engine::RecordFields<game::CharLiderSounds>::Describe(engine::FieldList<game::CharLiderSounds>& fields) {
  fields.Field("SupportersClip", &game::CharLiderSounds::SupportersClip)
      .Field("Pompon", &game::CharLiderSounds::Pompon)
      .Field("JumpClips", &game::CharLiderSounds::JumpClips)
      .Field("AudioSources", &game::CharLiderSounds::AudioSources);
}
