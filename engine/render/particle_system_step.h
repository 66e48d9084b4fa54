// Moves every enabled particle system on by the frame's duration, in the
// Particles phase, in the order they were enabled.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/roster.h"

namespace engine {

class ParticleSystem;

class ParticleSystemStep : public System {
 public:
  void Step() override;
  void Add(ParticleSystem& system) { _systems.Add(system); }
  void Remove(ParticleSystem& system) { _systems.Remove(system); }
  /// Whether an enabled system emits or still has particles.
  bool AnyMoving() const;

 private:
  Roster<ParticleSystem> _systems;
};

}  // namespace engine
