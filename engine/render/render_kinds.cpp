/*
 * Ties the names used in scene files to setters and fields of the render components. Three record
 * descriptions cover the bursts and curve keys that a particle system holds in lists; each
 * register function then builds one kind, adds its entries and registers it, and
 * RegisterRenderKinds runs the three. The strings are what scene files are matched against, so
 * changing one breaks the scenes that use it.
 */
#include "engine/render/render_kinds.h"

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/picture_loader.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// A specialisation has to be declared before any use that would instantiate the general template,
// so these three stay above RegisterParticleSystem, whose list fields hold these records.
template <>
struct RecordFields<ParticleBurst> {
  static void Describe(FieldList<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};
template <>
struct RecordFields<ColorKey> {
  static void Describe(FieldList<ColorKey>& f) { f.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }
};
template <>
struct RecordFields<SizeKey> {
  static void Describe(FieldList<SizeKey>& f) { f.Field("time", &SizeKey::time).Field("size", &SizeKey::size); }
};

namespace {

void RegisterCamera() {
  KindBuilder<Camera> kind("Camera");
  kind.Property("orthographicSize", &Camera::SetOrthographicSize)
      .Property("aspect", &Camera::SetAspect)
      .Property("depth", &Camera::SetDepth);
  kind.Setter("backgroundColor", &Camera::SetBackgroundColor);
  kind.Setter("clearFlags", &Camera::SetClearFlags);
  kind.Setter("cullingLayers", &Camera::SetCullingLayers);
  kind.Setter("cullingMask", &Camera::SetCullingMask);
  kind.Register();
}

void RegisterSpriteRenderer() {
  KindBuilder<SpriteRenderer> kind("SpriteRenderer");
  kind.Property("flipX", &SpriteRenderer::SetFlipX).Property("flipY", &SpriteRenderer::SetFlipY);
  kind.Setter("sprite", &SpriteRenderer::SetSprite);
  kind.Setter("color", &SpriteRenderer::SetColor);
  // Comes before Register, so that the kind is registered with the shared sorting entries in
  // place.
  DescribeSortingFields(kind);
  kind.Register();
}

// Binds the public settings directly, with no setter between. A new setting needs its own Field
// line here before scene files can name it.
void RegisterParticleSystem() {
  KindBuilder<ParticleSystem> kind("ParticleSystem");
  kind.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("maxParticles", &ParticleSystem::maxParticles);
  DescribeSortingFields(kind);
  kind.Register();
}

}  // namespace

void RegisterRenderKinds() {
  RegisterCamera();
  RegisterSpriteRenderer();
  RegisterParticleSystem();
}

}  // namespace engine
