/*
 * Reads the frame's duration once, so every listed system moves on by the same time.
 */
#include "engine/render/particle_system_step.h"

#include "engine/render/particle_system.h"

namespace engine {

void ParticleSystemStep::Step() {
  float seconds = FrameDuration();
  for (ParticleSystem* system : _systems) system->Simulate(seconds);
}

}  // namespace engine
