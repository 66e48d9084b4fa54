// One headless frame of a busy screen at 720 x 1280: a full-screen
// backdrop, 300 sprites, 20 skeleton-like groups of 30 quads and 500
// particles, drawn by the software backend on one thread; set against the
// game's budget of 8 ms for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Color;
using engine::Vector2;

/// A picture like the game's flat vector art: bands of plain colour, in a
/// disc (transparent around it) when `round`.
std::shared_ptr<engine::Texture> MakeTexture(int width, int height, bool round) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = width;
  texture->height = height;
  texture->pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The half pixel samples each pixel at its centre, mapped to -1..1 on both axes: in an
      // 80-pixel texture x = 0 gives -0.9875. A corner pixel then has a squared distance of about
      // 1.95, outside the disc, and is stored as 0.
      float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
      bool inside = !round || dx * dx + dy * dy <= 1;
      // Integer division makes 16-pixel cells, and adding the two indices runs equal colours along
      // diagonals, in steps of 0, 0.25, 0.5 and 0.75.
      float band = static_cast<float>((x / 16 + y / 16) % 4) / 4;
      texture->pixels[y * width + x] = inside ? engine::ToArgb({band, 1 - band, 0.6f}) : 0;
    }
  }
  return texture;
}

std::shared_ptr<engine::Sprite> MakeSprite(std::shared_ptr<engine::Texture> texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The size is read before the move below, which leaves the parameter empty.
  sprite->width = texture->width;
  sprite->height = texture->height;
  sprite->texture = std::move(texture);
  return sprite;
}

/// Stands in for a skeleton's mesh: 30 turned quads around its object.
class QuadGroup : public engine::Renderer {
 public:
  explicit QuadGroup(std::shared_ptr<engine::Texture> atlas) : _atlas(std::move(atlas)) {}

  void Collect(engine::DrawList& list) override {
    Placement2D at = Placement();
    for (int i = 0; i < 30; ++i) {
      float turn = i * 0.7f, c = std::cos(turn) * 0.24f, s = std::sin(turn) * 0.24f;
      // Five columns by six rows, 0.3 apart and centred on the object: i = 7 lands in column 2,
      // row 1, at (0, -0.45).
      Vector2 centre{(i % 5 - 2) * 0.3f, (i / 5 - 2.5f) * 0.3f};
      // The half axes stay perpendicular at any turn, 0.24 and 0.312 long, so each quad is a
      // turned rectangle and not a skewed one.
      Vector2 ax{c, s}, ay{-s * 1.3f, c * 1.3f};
      engine::DrawQuad quad;
      quad.texture = _atlas;
      quad.corners = {at(centre - ax - ay), at(centre + ax - ay), at(centre + ax + ay), at(centre - ax + ay)};
      // Picks one of 4 x 4 atlas cells; after 16 quads the cells repeat, so i = 16 uses the first
      // again. The corners on the -ay side take the larger v.
      float u = (i % 4) * 0.25f, v = (i / 4 % 4) * 0.25f;
      quad.uvs = {Vector2{u, v + 0.25f}, {u + 0.25f, v + 0.25f}, {u + 0.25f, v}, {u, v}};
      list.Add(std::move(quad));
    }
  }
  std::pair<Vector2, Vector2> Bounds() const override {
    Vector2 p = Placement().origin;
    return {p - Vector2{1, 1}, p + Vector2{1, 1}};
  }

 private:
  std::shared_ptr<engine::Texture> _atlas;
};

// The scene is built once per call, outside the timed loop. The engine comes first, since the
// objects are created without being handed one.
void BusyFrame(benchmark::State& state) {
  engine::Engine engine(3);
  auto backend = std::make_unique<engine::SoftwareBackend>();
  backend->SetSampling(state.range(0) ? engine::Sampling::Bilinear : engine::Sampling::Nearest);
  engine::InstallRender(engine, std::move(backend));
  engine::CreateObject("Camera").AddComponent<engine::Camera>();
  engine::Random& random = engine::GlobalRandom();

  auto& backdrop = engine::CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>();
  backdrop.SetSprite(MakeSprite(MakeTexture(720, 1280, false)));
  backdrop.SetSortingOrder(-10);
  auto ball = MakeSprite(MakeTexture(80, 80, true));
  // With the backdrop these make 300 sprites, and all the balls share one texture.
  for (int i = 0; i < 299; ++i) {
    auto& object = engine::CreateObject("Ball");
    object.GetTransform().SetPosition({random.Range(-3.6f, 3.6f), random.Range(-6.4f, 6.4f), 0});
    object.GetTransform().SetLocalEulerAngles({0, 0, random.Range(0.0f, 90.0f)});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(ball);
    // Tints 100 of the balls and makes them translucent, so blending is measured too.
    if (i % 3 == 0) sprite.SetColor({1, 0.8f, 0.8f, 0.8f});
  }
  auto atlas = MakeTexture(256, 256, false);
  for (int i = 0; i < 20; ++i) {
    auto& object = engine::CreateObject("Character");
    object.GetTransform().SetPosition({random.Range(-2.6f, 2.6f), random.Range(-5.4f, 5.4f), 0});
    object.AddComponent<QuadGroup>(atlas);
  }
  for (int i = 0; i < 5; ++i) {
    auto& object = engine::CreateObject("Sparkles");
    object.GetTransform().SetPosition({random.Range(-2.0f, 2.0f), random.Range(-4.0f, 4.0f), 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // No steady emission: each of the five systems emits a single burst of 100. The lifetime of
    // 1000 seconds spans about 60,000 frames, so particles don't die off early in the measurement
    // and lighten the load.
    particles.rateOverTime = 0;
    particles.bursts = {{0, 100}};
    particles.looping = false;
    particles.duration = particles.startLifetime = 1000;
    particles.startSpeed = 0.2f;
    particles.startSize = 0.3f;
    particles.shape = engine::ParticleShape::Circle;
    particles.startColor = {1, 1, 0.5f, 0.9f};
  }
  // One frame runs untimed, keeping first-frame work out of the average.
  engine.RunFrame(1.0f / 60);

  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
  // The iteration count is complete only after the loop. A 4 ms frame reports a share of 0.5.
  double ms = spent.count() / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["share_of_8ms"] = ms / 8;
}

BENCHMARK(BusyFrame)->Arg(1)->Arg(0)->ArgName("bilinear")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
