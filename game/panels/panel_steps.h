// Small steps that several panel handlers share: a level's character, a
// clip's length, and an animation played once before a looping one.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class SkeletalAnimation;
}  // namespace engine

namespace game {

struct Level;

/// The level's character; throws std::runtime_error for a level without one.
engine::SkeletalAnimation& CharacterOf(Level& level);
/// The clip's length in seconds; throws std::runtime_error for no clip (a
/// tune the resources lack), which ends the press that needs it.
float LengthOf(const std::shared_ptr<engine::AudioClip>& clip);
/// Track 0 plays `once`, then `looping` in a loop right after it.
void PlayThenLoop(engine::SkeletalAnimation& character, const std::string& once, const std::string& looping);
/// The player gets `clip` with the loop flag `loop` and starts it from its beginning.
void StartMusic(engine::AudioSource& player, std::shared_ptr<engine::AudioClip> clip, bool loop);

}  // namespace game
