/*
 * Checks when a renderer counts as visible and when its object hears OnBecameInvisible. Each test
 * first runs a frame to settle the visible state, then moves the sprite or changes its layer and
 * runs another. A spy component writes the hooks it receives into a journal, where the tests count
 * them. The event marks the change from seen to unseen, so staying outside adds nothing.
 */
#include "render_fixture.h"

#include "engine/core/transform.h"
#include "support/spy_component.h"

namespace {

using engine::Color;
using Journal = std::vector<std::string>;

int Count(const Journal& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class Visibility : public test::RenderTest {};

TEST_F(Visibility, LeavingTheViewRaisesOnBecameInvisibleOncePerLeaving) {
  AddCamera();
  auto& ball = AddSprite(Color(1, 0, 0), {});
  ball.Object().AddComponent<test::Spy>(&journal, "ball");
  Frame();
  EXPECT_TRUE(ball.IsVisible());
  ball.GetTransform().SetPosition({20, 20, 0});
  Frame();
  Frame();
  EXPECT_FALSE(ball.IsVisible());
  EXPECT_EQ(Count(journal, "ball.OnBecameInvisible"), 1);
  // The view reaches 3.6 units to each side, so a unit square here spans 3.1 to 4.1. Being seen
  // again arms the event for the next leaving.
  ball.GetTransform().SetPosition({3.6f, 0, 0});  // half in view still counts as seen
  Frame();
  // The view ends at y -6.4 and the square's top is at -6.5, just outside.
  ball.GetTransform().SetPosition({0, -7, 0});
  Frame();
  EXPECT_EQ(Count(journal, "ball.OnBecameInvisible"), 2);
}

TEST(VisibilityWithoutBackend, StillRaisesOnBecameInvisible) {
  // Declared before the engine so that it outlives the spy that writes to it.
  Journal journal;
  engine::Engine engine;
  engine::InstallRender(engine, nullptr);
  engine::CreateObject("Camera").AddComponent<engine::Camera>();
  auto& ball = engine::CreateObject("Ball").AddComponent<engine::SpriteRenderer>();
  ball.SetSprite(test::PlainSprite(Color(1, 0, 0)));
  ball.Object().AddComponent<test::Spy>(&journal, "ball");
  engine.RunFrame(0.1f);
  ball.GetTransform().SetPosition({20, 20, 0});
  engine.RunFrame(0.1f);
  EXPECT_EQ(Count(journal, "ball.OnBecameInvisible"), 1);
}

TEST_F(Visibility, ARendererNeverSeenRaisesNothing) {
  AddCamera();
  auto& parked = AddSprite(Color(1, 0, 0), {20, 20, 0});
  parked.Object().AddComponent<test::Spy>(&journal, "parked");
  Frame();
  Frame();
  EXPECT_EQ(Count(journal, "parked.OnBecameInvisible"), 0);
}

TEST_F(Visibility, OnlyCamerasThatDrawTheLayerSeeIt) {
  render->SetSortingLayers({"Default", "Hidden"});
  auto& camera = AddCamera();
  camera.SetCullingLayers({"Default"});
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  sprite.Object().AddComponent<test::Spy>(&journal, "sprite");
  Frame();
  EXPECT_TRUE(sprite.IsVisible());
  // The sprite stays in place; moving to a layer the camera leaves out is enough to make it
  // unseen.
  sprite.SetSortingLayerName("Hidden");
  Frame();
  EXPECT_FALSE(sprite.IsVisible());
  EXPECT_EQ(Count(journal, "sprite.OnBecameInvisible"), 1);
}

TEST_F(Visibility, AHookThatDestroysTheObjectEndsCleanly) {
  struct Vanish : engine::Component {
    void OnBecameInvisible() override { engine::Destroy(Object()); }
  };
  AddCamera();
  auto& sprite = AddSprite(Color(1, 0, 0), {});
  sprite.Object().AddComponent<Vanish>();
  // The Ref shows whether the object is still there; the sprite reference must not be used once
  // the hook has run.
  engine::Ref<engine::SceneObject> object(sprite.Object());
  Frame();
  sprite.GetTransform().SetPosition({20, 20, 0});
  Frame();
  EXPECT_FALSE(object);
  // One more frame checks that the renderer no longer visits the destroyed sprite.
  Frame();
}

}  // namespace
