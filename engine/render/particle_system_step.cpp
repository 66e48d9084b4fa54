/*
 * Advances the enrolled systems by one shared frame duration and tells whether their picture may
 * still change.
 */
#include "engine/render/particle_system_step.h"

#include <algorithm>

#include "engine/render/particle_system.h"

namespace engine {

void ParticleSystemStep::Step() {
  float seconds = FrameDuration();
  for (ParticleSystem* system : _systems) system->Simulate(seconds);
}

bool ParticleSystemStep::AnyMoving() const {
  const std::vector<ParticleSystem*>& systems = _systems.Items();
  // Stopped systems count until their last particle dies, and emitting ones count even while
  // empty.
  return std::any_of(systems.begin(), systems.end(),
                     [](const ParticleSystem* s) { return s->IsEmitting() || s->ParticleCount() > 0; });
}

}  // namespace engine
