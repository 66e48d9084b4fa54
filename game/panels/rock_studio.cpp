/*
 * Runs two effects of the stage: the lights with their sparkles, and the animated show with its
 * floor effects. Each has a method to switch it on and one to switch it off, and the two pairs
 * share no particle list. The fades go on as tweens after a method has returned, while the
 * particles are stopped and cleared at once.
 */
#include "game/panels/rock_studio.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"

namespace game {
namespace {

constexpr float kLightSeconds = 0.4f;
constexpr float kShowFadeSeconds = 0.2f;
// The stage show's backdrop light stays lit after the show.
constexpr const char* kKeptLight = "svet_myzuka_2";

void FadeLights(RockStudio& studio, float alpha, std::function<void()> topDone) {
  // Only this tween carries the callback; the floor light's fade has the same length, so one
  // completion stands for both.
  engine::Tween top = engine::FadeAlpha(*studio.TopLight, alpha, kLightSeconds);
  // LightOff passes an empty function, which must not be attached, since calling an empty
  // std::function throws.
  if (topDone) top.OnComplete(std::move(topDone));
  engine::FadeAlpha(*studio.FloorLight, alpha, kLightSeconds);
}

void StopAndClear(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& particles : systems) {
    particles->Stop();
    particles->Clear();
  }
}

}  // namespace

void RockStudio::LightOn(std::function<void()> callback) {
  FadeLights(*this, 1, std::move(callback));
  for (const auto& particles : TopParticleSystems) particles->Play();
}

void RockStudio::LightOff() {
  FadeLights(*this, 0, {});
  StopAndClear(TopParticleSystems);
}

void RockStudio::PlayAnim() {
  Animator->SetEnabled(true);
  for (const auto& particles : FloorParticleSystems) particles->Play();
}

void RockStudio::StopAnim() {
  // Switched off before the fades begin, so the show no longer drives the sprites whose alpha the
  // tweens change.
  Animator->SetEnabled(false);
  // Unlike the searches in level.cpp, this one does not ask for inactive objects, so their sprites
  // keep their alpha.
  for (engine::SpriteRenderer* sprite : Animator->Object().GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (sprite->Object().Name() != kKeptLight) engine::FadeAlpha(*sprite, 0, kShowFadeSeconds);
  }
  StopAndClear(FloorParticleSystems);
}

}  // namespace game

void engine::RecordFields<game::RockStudio>::Describe(engine::FieldList<game::RockStudio>& fields) {
  fields.Field("TopLight", &game::RockStudio::TopLight)
      .Field("FloorLight", &game::RockStudio::FloorLight)
      .Field("Animator", &game::RockStudio::Animator)
      .Field("TopParticleSystems", &game::RockStudio::TopParticleSystems)
      .Field("FloorParticleSystems", &game::RockStudio::FloorParticleSystems);
}
