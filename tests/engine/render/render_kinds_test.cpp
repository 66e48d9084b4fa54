/*
 * Checks that components take their settings from JSON through the registered kinds. Each test
 * builds a live component, passes it a JSON object and reads the values back from the component.
 * The reader looks up the kind by the component's type, then the field by its key, and lets the
 * field store the value. Kinds must be registered before the first read, which the fixture's
 * constructor sees to.
 */
#include "render_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/kind.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_kinds.h"

namespace {

/// Reads fields with nothing to resolve.
class PlainContext : public engine::BindContext {
 public:
  // Runs the resolver at once, so a field that defers its work is set by the time ReadFields
  // returns.
  void Defer(std::function<void()> resolve) override { resolve(); }
  engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
  std::string Where() const override { return "test"; }
};

/// Reads every field of `fields` into the component through its kind.
void ReadFields(engine::Component& component, const nlohmann::json& fields) {
  // typeid on a reference gives the object's own class, so a Component& to a Camera finds the
  // camera's kind.
  const engine::ComponentKind* kind = engine::KindRegistry::Instance().Find(typeid(component));
  // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
  ASSERT_NE(kind, nullptr);
  PlainContext context;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const engine::Field* field = kind->FindField(it.key());
    ASSERT_NE(field, nullptr) << it.key();
    field->read(component, it.value(), context);
  }
}

class RenderKinds : public test::RenderTest {
 protected:
  RenderKinds() { engine::RegisterRenderKinds(); }
};

TEST_F(RenderKinds, ReadCamerasFromSceneFields) {
  // Layers come first because the field names them while the camera works with indexes: "UI" is 1
  // here, so Draws(1) holds and Draws(0) doesn't.
  render->SetSortingLayers({"Default", "UI"});
  auto& camera = AddCamera();
  ReadFields(camera, nlohmann::json::parse(R"({"orthographicSize": 711.1111, "aspect": 0.5625, "depth": 2,
      "backgroundColor": "#ff0000", "clearFlags": "Nothing", "cullingLayers": ["UI"]})"));
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 711.1111f);
  EXPECT_FLOAT_EQ(camera.Depth(), 2);
  EXPECT_EQ(camera.BackgroundColor(), engine::Color(1, 0, 0));
  EXPECT_EQ(camera.ClearFlags(), engine::CameraClearFlags::Nothing);
  EXPECT_TRUE(camera.Draws(1));
  EXPECT_FALSE(camera.Draws(0));
}

TEST_F(RenderKinds, ReadSpriteRenderersWithTheirSorting) {
  render->SetSortingLayers({"Default", "Front"});
  auto& sprite = AddSprite({1, 1, 1}, {});
  ReadFields(sprite, nlohmann::json::parse(R"({"color": [1, 1, 1, 0.5], "flipX": true,
      "sortingLayerName": "Front", "sortingOrder": 4})"));
  EXPECT_FLOAT_EQ(sprite.Color().a, 0.5f);
  EXPECT_TRUE(sprite.FlipX());
  // "Front" is second in the list set above, hence 1.
  EXPECT_EQ(sprite.SortingLayer(), 1);
  EXPECT_EQ(sprite.SortingOrder(), 4);
}

TEST_F(RenderKinds, ReadParticleSystemsWithTheirCurves) {
  auto& particles = engine::CreateObject("Fx").AddComponent<engine::ParticleSystem>();
  ReadFields(particles, nlohmann::json::parse(R"({"rateOverTime": 0, "bursts": [{"time": 0.2, "count": 9}],
      "shape": "Circle", "radius": 0.5, "colorOverLifetime": [{"time": 0, "color": "#ffffff"},
      {"time": 1, "color": "#ffffff00"}], "sizeOverLifetime": [{"time": 1, "size": 0}], "maxParticles": 50})"));
  EXPECT_EQ(particles.bursts.size(), 1u);
  EXPECT_EQ(particles.bursts[0].count, 9);
  EXPECT_EQ(particles.shape, engine::ParticleShape::Circle);
  EXPECT_EQ(particles.colorOverLifetime.size(), 2u);
  EXPECT_FLOAT_EQ(particles.sizeOverLifetime[0].size, 0);
  EXPECT_EQ(particles.maxParticles, 50);
}

}  // namespace
