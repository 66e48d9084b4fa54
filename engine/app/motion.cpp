/*
 * Asks the audio, tween, particle and physics systems whether anything that comes to an end is
 * still under way, stopping at the first yes; a system the engine doesn't have counts as still.
 */
#include "engine/app/motion.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_system_step.h"
#include "engine/tween/tween_manager.h"

namespace engine {

bool ReactionPlays(const Engine& engine) {
  if (const auto* audio = engine.FindSystem<AudioSystem>()) {
    const std::vector<AudioSource*>& sources = audio->ActiveSources();
    // One-shots have a count of their own, so both it and the sources are asked.
    if (audio->OneShotsPlaying() > 0 || std::any_of(sources.begin(), sources.end(), [](const AudioSource* s) {
          return s->IsPlaying() && !s->Loop();
        })) {
      return true;
    }
  }
  const auto* tweens = engine.FindSystem<TweenManager>();
  const auto* particles = engine.FindSystem<ParticleSystemStep>();
  const auto* physics = engine.FindSystem<PhysicsSystem>();
  return (tweens && tweens->AnyEnding()) || (particles && particles->AnyMoving()) || (physics && physics->AnyAwake());
}

}  // namespace engine
