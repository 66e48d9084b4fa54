/*
 * Simulate drives everything: it moves and ages the live particles, drops the dead, then has Emit
 * turn the elapsed time into a number of births for Spawn. Particles are stored already placed in
 * the world, so Collect and Bounds use their positions as they are, and an object that moves
 * leaves its earlier particles behind. Emission and playing are separate states, since a cycle
 * that doesn't loop stops emitting while its last particles live on.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system_step.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

/// The value of a curve of keys at life fraction t.
template <class Key, class T>
T Evaluate(const std::vector<Key>& keys, T Key::*value, float t, T none) {
  // With sizes 1 at time 0 and 3 at 0.5, t = 0.25 gives 2. Where two keys share a time, that time
  // takes the first one's value and anything later starts from the second's.
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    float span = keys[i].time - keys[i - 1].time;
    return Mix(keys[i - 1].*value, keys[i].*value, span > 0 ? (t - keys[i - 1].time) / span : 1);
  }
  return keys.back().*value;
}

/// White, opaque in the middle and fading smoothly to nothing at the rim.
std::shared_ptr<Texture> SoftDot() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = kSize;
    texture->name = "soft dot";
    texture->pixels.resize(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Measured at the pixel's centre and scaled to -1..1, so column 0 lies at -0.96875 and the
        // dot is symmetric.
        float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        float edge = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
        float alpha = edge * edge * (3 - 2 * edge);
        texture->pixels[y * kSize + x] = ToArgb({1, 1, 1, alpha});
      }
    }
    return texture;
  }();
  return dot;
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) system->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // The clock and the owed fraction restart only from a stopped state, so playing again midway
  // neither repeats bursts nor shifts the rate.
  if (!_playing) {
    _time = 0;
    _rateCarry = 0;
  }
  _playing = _emitting = true;
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    _playing = _emitting = false;
    return;
  }
  for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) system->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) return _particles.clear();
  for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) system->Clear(false);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  Vector2 fall{0, -kGravity * gravityModifier * seconds};
  // The living move before Emit adds newcomers, so a new particle is first drawn at its birthplace
  // with age 0, and the dead have already made room under maxParticles.
  for (Particle& p : _particles) {
    p.age += seconds;
    p.velocity = p.velocity + fall;
    p.position = p.position + p.velocity * seconds;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (_emitting) Emit(seconds);
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Emit(float seconds) {
  // The floor keeps the loop below finite: a cycle of 0 would take nothing off `to` on each turn.
  float cycle = std::max(duration, 0.001f);
  float from = _time, to = _time + seconds;
  int due = 0;
  // A frame may cross the end of a cycle: the rest of this cycle, then (when
  // looping) the start of the next ones.
  while (true) {
    float end = std::min(to, cycle);
    _rateCarry += rateOverTime * (end - from);
    for (const ParticleBurst& burst : bursts) {
      // The start counts and the end doesn't, so a burst on the border of two frames fires once.
      // With a 5 s loop, a 0.3 s frame from 4.9 covers 4.9 to 5, then 0 to 0.2.
      if (burst.time >= from && burst.time < end) due += burst.count;
    }
    if (to < cycle) {
      _time = to;
      break;
    }
    if (!looping) {
      _time = cycle;
      _emitting = false;
      break;
    }
    from = 0;
    to -= cycle;
  }
  // At 10 a second and 0.016 s frames, 0.16 is owed per frame; the seventh reaches 1.12, bears one
  // and carries 0.12.
  auto whole = static_cast<int>(_rateCarry);
  _rateCarry -= static_cast<float>(whole);
  Spawn(due + whole);
}

void ParticleSystem::Spawn(int count) {
  // Births over the limit are dropped, not put off; the count goes negative if maxParticles was
  // lowered below the number alive.
  count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
  if (count <= 0) return;
  Random& random = GlobalRandom();
  Placement2D place = Placement();
  for (int i = 0; i < count; ++i) {
    Vector2 local, direction;
    if (shape == ParticleShape::Circle) {
      float turn = random.Range(0.0f, 360.0f) * kDegToRad;
      direction = {std::cos(turn), std::sin(turn)};
      // The square root spreads births evenly over the disc: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the area.
      local = direction * (radius * std::sqrt(random.Value()));
    } else {
      local = {random.Range(-radius, radius), 0};
      float spread = random.Range(-angle, angle) * kDegToRad;
      direction = {std::sin(spread), std::cos(spread)};
    }
    Vector2 world = place(local);
    // Subtracting two placed points cancels the object's position and keeps its turn; dividing by
    // the length then keeps its scale out of the speed.
    Vector2 heading = place(local + direction) - world;
    float length = heading.Length();
    Particle p;
    p.position = world;
    p.velocity = length > 0 ? heading * (startSpeed / length) : Vector2{};
    p.lifetime = std::max(startLifetime, 0.001f);
    _particles.push_back(p);
  }
}

Vector2 ParticleSystem::HalfSize(const Particle& p) const {
  float size = startSize * Evaluate(sizeOverLifetime, &SizeKey::size, p.age / p.lifetime, 1.0f);
  return {size / 2, size / 2};
}

void ParticleSystem::Collect(DrawList& list) {
  bool own = sprite && sprite->Drawable();
  std::shared_ptr<Texture> texture = own ? sprite->texture : SoftDot();
  std::array<Vector2, 4> uvs = own ? sprite->Uvs() : std::array<Vector2, 4>{Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Particle& p : _particles) {
    Vector2 h = HalfSize(p);
    DrawQuad quad;
    quad.texture = texture;
    quad.corners = {p.position - h, Vector2{p.position.x + h.x, p.position.y - h.y}, p.position + h,
                    Vector2{p.position.x - h.x, p.position.y + h.y}};
    quad.uvs = uvs;
    quad.color = startColor * Evaluate(colorOverLifetime, &ColorKey::color, p.age / p.lifetime, Color::White());
    list.Add(std::move(quad));
  }
}

std::pair<Vector2, Vector2> ParticleSystem::Bounds() const {
  if (_particles.empty()) {
    Vector2 at = GetTransform().Position().XY();
    return {at, at};
  }
  Vector2 lo = _particles.front().position, hi = lo;
  for (const Particle& p : _particles) {
    Vector2 h = HalfSize(p);
    lo = {std::min(lo.x, p.position.x - h.x), std::min(lo.y, p.position.y - h.y)};
    hi = {std::max(hi.x, p.position.x + h.x), std::max(hi.y, p.position.y + h.y)};
  }
  return {lo, hi};
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (auto* step = Engine::Current().FindSystem<ParticleSystemStep>()) step->Add(*this);
  if (playOnAwake) {
    _particles.clear();
    // Cleared so that PlaySelf starts a new cycle even if the system was disabled while playing.
    _playing = false;
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  if (auto* step = Engine::Current().FindSystem<ParticleSystemStep>()) step->Remove(*this);
}

}  // namespace engine
