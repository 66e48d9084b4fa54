/*
 * Checks particle systems by stepping a headless engine in frames of 0.1 seconds, then reading the
 * system's count, bounds or playing state, or the pixels drawn. Most tests emit a single kind of
 * burst at the start of the cycle and nothing else, so the count shows which births and deaths
 * have happened. Settings are changed after the component is added but before the first frame
 * runs. The determinism test leaves the shared fixture aside and builds its own engine for each
 * seed.
 */
#include "render_fixture.h"

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "support/case_name.h"

namespace {

using engine::Color;
using engine::ParticleSystem;

class Particles : public test::RenderTest {
 protected:
  /// A system that only bursts `count` particles at the start of its cycle.
  ParticleSystem& AddBurst(int count, float lifetime = 1, engine::SceneObject* parent = nullptr) {
    auto& object = engine::CreateObject("Sparkles");
    if (parent) object.SetParent(parent);
    auto& system = object.AddComponent<ParticleSystem>();
    system.rateOverTime = 0;
    system.bursts = {{0, count}};
    system.startLifetime = lifetime;
    system.startSpeed = 0;
    system.radius = 0;  // all born on the object
    return system;
  }
  void Run(float seconds) {
    // The added half rounds to the nearest frame, so a product such as 0.6f * 10 landing just
    // under a whole number doesn't lose one.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.RunFrame(0.1f);
  }
};

TEST_F(Particles, EmitAtTheirRateAndInBursts) {
  auto& system = engine::CreateObject("Rain").AddComponent<ParticleSystem>();
  system.rateOverTime = 20;
  // The burst falls between the fifth and sixth frame: 20 * 0.5 = 10 particles before it, then 20
  // * 0.6 + 7 = 19 after it.
  system.bursts = {{0.55f, 7}};
  Run(0.5f);
  EXPECT_NEAR(static_cast<int>(system.ParticleCount()), 10, 1);
  Run(0.1f);
  EXPECT_NEAR(static_cast<int>(system.ParticleCount()), 19, 1);
}

struct Ending {
  const char* what;
  void (ParticleSystem::*action)(bool);
  bool playingAfter;
  bool liveAfter;          // particles right after the action
  bool liveAfterLifetime;  // particles once the first ones have died
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.what; }

class ParticleEnding : public Particles, public ::testing::WithParamInterface<Ending> {};

TEST_P(ParticleEnding, StopLetsParticlesFinishAndClearRemovesThem) {
  const Ending& e = GetParam();
  auto& system = engine::CreateObject("Rain").AddComponent<ParticleSystem>();
  system.rateOverTime = 20;
  system.startLifetime = 1;
  Run(0.5f);
  (system.*e.action)(true);
  EXPECT_EQ(system.IsPlaying(), e.playingAfter) << e.what;
  EXPECT_EQ(system.ParticleCount() > 0, e.liveAfter) << e.what;
  // The 1.1 seconds outlast the 1 second lifetime, so particles from before the action are gone by
  // now. Those still counted after Clear were emitted since, as the system kept playing.
  Run(1.1f);
  EXPECT_EQ(system.ParticleCount() > 0, e.liveAfterLifetime) << e.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleEnding,
                         ::testing::Values(Ending{"stop", &ParticleSystem::Stop, false, true, false},
                                           Ending{"clear", &ParticleSystem::Clear, true, false, true}),
                         [](const auto& info) { return test::CaseName(info.param.what); });

TEST_F(Particles, ACycleThatDoesNotLoopEndsWhenItsLastParticleDies) {
  auto& system = AddBurst(5, 0.5f);
  system.looping = false;
  system.duration = 1;
  // The burst died at about 0.5 seconds, but the cycle lasts 1 second, so an empty system still
  // counts as playing until the next step passes that mark.
  Run(0.9f);
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 0u);
  Run(0.2f);
  EXPECT_FALSE(system.IsPlaying());
  system.Play();
  Run(0.1f);
  EXPECT_EQ(system.ParticleCount(), 5u) << "playing again starts a new cycle";
}

TEST_F(Particles, LoopingRepeatsTheBursts) {
  auto& system = AddBurst(3, 0.15f);
  system.duration = 0.5f;
  Run(0.1f);
  EXPECT_EQ(system.ParticleCount(), 3u);
  // At 0.6 seconds the second cycle's burst is about 0.1 seconds old and the first, living 0.15,
  // is dead. Hence 3 again, not 6.
  Run(0.5f);
  EXPECT_EQ(system.ParticleCount(), 3u);
}

TEST_F(Particles, PlayStartsTheChildSystemsToo) {
  auto& parent = AddBurst(2);
  parent.playOnAwake = false;
  parent.Stop(false);
  auto& child = AddBurst(3, 1, &parent.Object());
  child.Stop(false);
  Run(0.1f);
  EXPECT_EQ(parent.ParticleCount() + child.ParticleCount(), 0u);
  parent.Play();
  Run(0.1f);
  EXPECT_EQ(parent.ParticleCount(), 2u);
  EXPECT_EQ(child.ParticleCount(), 3u);
  parent.Play(false);
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop();
  EXPECT_FALSE(child.IsPlaying());
}

TEST_F(Particles, MaxParticlesCapsTheCount) {
  auto& system = AddBurst(50);
  system.maxParticles = 20;
  Run(0.1f);
  EXPECT_EQ(system.ParticleCount(), 20u);
}

TEST_F(Particles, GravityPullsThemDown) {
  auto& system = AddBurst(4, 5);
  system.gravityModifier = 1;
  system.startSize = 0.1f;
  Run(1);
  auto [low, high] = system.Bounds();
  EXPECT_LT(high.y, -3);  // about half of 9.81 after a second
  EXPECT_GT(low.y, -6);
}

std::pair<engine::Vector2, engine::Vector2> SprayAfterOneSecond(uint64_t seed) {
  // The engine lives only for this call, so each run starts from its seed with nothing left over
  // from the one before.
  engine::Engine engine(seed);
  engine::InstallRender(engine, nullptr);
  auto& system = engine::CreateObject("Spray").AddComponent<ParticleSystem>();
  system.shape = engine::ParticleShape::Circle;
  system.radius = 2;
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
  return system.Bounds();
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameParticles) {
  auto first = SprayAfterOneSecond(7);
  auto again = SprayAfterOneSecond(7);
  auto other = SprayAfterOneSecond(8);
  EXPECT_EQ(first.first, again.first);
  EXPECT_EQ(first.second, again.second);
  EXPECT_NE(first.first, other.first);
}

TEST_F(Particles, DrawSoftDotsInTheirColourOverLifetime) {
  AddCamera();
  auto& system = AddBurst(1, 1);
  system.startSize = 1;
  system.colorOverLifetime = {{0, Color(1, 0, 0)}, {1, Color(0, 0, 1)}};
  Run(0.1f);
  uint32_t early = At(360, 640);
  EXPECT_GT((early >> 16) & 0xFF, 200u) << std::hex << early;
  EXPECT_PIXEL(At(360, 640 - 48), test::kBlue) << "the dot's rim fades into the background";
  // Six frames have run by the end of this, yet the half-way colour is expected: the particle
  // doesn't age in the frame it is born in.
  Run(0.5f);
  EXPECT_PIXEL(At(360, 640), 0xFF80007F) << "half way through its life";
}

}  // namespace
