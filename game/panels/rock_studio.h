// The instrument panel's stage: the light cone and floor pool that fade in
// while an instrument plays, their sparkles, and the stage show with its
// floor effects that run during a full dance. A plain record of the
// button dispatcher (GameButtonsController::RockStudio).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/io/kind_builder.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct RockStudio {
  engine::Ref<engine::SpriteRenderer> TopLight;                           // the light cone from above
  engine::Ref<engine::SpriteRenderer> FloorLight;                         // the light pool on the floor
  engine::Ref<engine::Animator> Animator;                                 // the stage show; on only during a full dance
  std::vector<engine::Ref<engine::ParticleSystem>> TopParticleSystems;    // sparkles while the lights are on
  std::vector<engine::Ref<engine::ParticleSystem>> FloorParticleSystems;  // floor effects of a full dance

  /// Fades both lights in over 0.4 s and plays the sparkles; `callback` runs
  /// when the top light's fade completes (never, if it dies first).
  void LightOn(std::function<void()> callback);
  /// Fades both lights out over 0.4 s; the sparkles stop and are cleared.
  void LightOff();
  /// Turns the stage show on and plays the floor effects.
  void PlayAnim();
  /// Turns the stage show off, fades its active sprites (all but
  /// "svet_myzuka_2") out over 0.2 s, stops and clears the floor effects.
  void StopAnim();
};

}  // namespace game

template <>
struct engine::RecordFields<game::RockStudio> {
  static void Describe(engine::FieldList<game::RockStudio>& fields);
};
