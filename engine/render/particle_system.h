// A particle emitter drawn in the world: particles born at a rate and in
// bursts from a circle or a cone, flying under a share of gravity, their
// colour and size following curves over their life. Random draws come from
// the engine's seeded generator, so a run is the same on every machine.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

/// Circle: born inside a circle, flying outward. Cone: born along a segment
/// across the object's up axis, flying up within the cone's angle.
enum class ParticleShape { Circle, Cone };

template <>
struct EnumTraits<ParticleShape> {
  static constexpr std::string_view names[] = {"Circle", "Cone"};
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

/// Keys of a curve over a particle's life (time 0 born, 1 dead), in time
/// order, linear between keys and flat beyond the ends.
struct ColorKey {
  float time = 0;
  Color color;
};
struct SizeKey {
  float time = 0;
  float size = 1;
};

class ParticleSystem : public Renderer {
 public:
  // Settings, read from scene files under these names.
  float duration = 5;       // seconds of one emission cycle
  bool looping = true;      // cycles again at the end of each one
  bool playOnAwake = true;  // plays afresh whenever the component is enabled
  float startLifetime = 5;  // seconds
  float startSpeed = 5;     // world units per second
  float startSize = 1;      // world units across
  Color startColor;
  float gravityModifier = 0;  // share of 9.81 units/s² downward
  float rateOverTime = 10;    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;                         // the cone's half-angle, degrees
  std::vector<ColorKey> colorOverLifetime;  // multiplies startColor; none: constant
  std::vector<SizeKey> sizeOverLifetime;    // multiplies startSize; none: constant
  std::shared_ptr<Sprite> sprite;           // nullptr: a soft round dot
  int maxParticles = 1000;

  /// Starts emitting from the beginning of a cycle (a system already
  /// playing goes on undisturbed); with children, the particle systems of
  /// active descendants too.
  void Play(bool withChildren = true);
  /// Ends emission; live particles finish their lives.
  void Stop(bool withChildren = true);
  /// Removes every live particle; emission goes on if it was on.
  void Clear(bool withChildren = true);
  /// From Play until Stop, or until a cycle that does not loop has ended
  /// and its last particle died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  size_t ParticleCount() const { return _particles.size(); }

  /// Moves the simulation on by `seconds` (the particle step calls it each frame).
  void Simulate(float seconds);

  void Collect(DrawList& list) override;
  /// Around the live particles; the object's position when there are none.
  std::pair<Vector2, Vector2> Bounds() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1;
  };

  void PlaySelf();
  void Emit(float seconds);
  void Spawn(int count);
  Vector2 HalfSize(const Particle& p) const;

  std::vector<Particle> _particles;
  float _time = 0;       // seconds into the current cycle
  float _rateCarry = 0;  // the fraction of a particle owed by the rate
  bool _playing = false;
  bool _emitting = false;
};

}  // namespace engine
