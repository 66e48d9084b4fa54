/*
 * Checks and playback steps shared by panel handlers. The two lookups turn a missing character or
 * clip into an exception, and the two starters make their calls in the order that playback needs.
 */
#include "game/panels/panel_steps.h"

#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/screens/level.h"

namespace game {

engine::SkeletalAnimation& CharacterOf(Level& level) {
  if (!level.Animation) {
    // The message reads the name through LevelObject, so that reference must be set even for a
    // level without a character.
    throw std::runtime_error("level '" + level.LevelObject->Object().Name() + "' has no character");
  }
  return *level.Animation;
}

float LengthOf(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) throw std::runtime_error("the music player has no clip to play");
  return clip->Length();
}

void PlayThenLoop(engine::SkeletalAnimation& character, const std::string& once, const std::string& looping) {
  character.AnimationState().SetAnimation(0, once, false);
  // AddAnimation queues behind the first animation; a second SetAnimation would replace it at
  // once.
  character.AnimationState().AddAnimation(0, looping, true, 0);
}

void StartMusic(engine::AudioSource& player, std::shared_ptr<engine::AudioClip> clip, bool loop) {
  // Clip and loop flag are in place before Play, so playback starts with both.
  player.SetClip(std::move(clip));
  player.SetLoop(loop);
  player.Play();
}

}  // namespace game
