/*
 * Runs the skeleton component inside a live engine, frame by frame, and checks what reaches the
 * mesh renderer. A character gets its renderer when it is added; after that each frame moves its
 * animation state on, poses the skeleton and fills the renderer's quads. Other tests cover a
 * component with a wrong animation name or no data, the reading of its fields by name, and the
 * renderer's own placing and tinting of quads. Several of them clear the shared log first, so that
 * they judge their own entries alone.
 */
#include <gtest/gtest.h>

#include "doll.h"
#include "engine/core/engine.h"
#include "engine/core/kind.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_system.h"

using engine::Color;
using engine::MeshRenderer;
using engine::SkeletalAnimation;
using engine::Vector2;

namespace {

class SkeletalAnimationTest : public ::testing::Test {
 protected:
  // The skeleton system has to be in the engine before a frame is run, as it is what advances the
  // characters. Members are built before this body runs, so _engine is ready to be passed.
  SkeletalAnimationTest() { engine::InstallSkeletons(_engine); }

  // An empty name starts nothing: track 0 then has no current entry until a test sets one.
  SkeletalAnimation& Character(const std::string& startingAnimation = "idle") {
    auto& object = engine::CreateObject("Girl");
    return object.AddComponent<SkeletalAnimation>(test::Doll(), startingAnimation, true);
  }

  engine::Engine _engine;
};

TEST_F(SkeletalAnimationTest, TheSystemAdvancesItAndHandsTheQuadsToTheMeshRenderer) {
  auto& girl = Character();
  auto* renderer = girl.Object().GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr) << "added at Awake";
  // Awake adds the renderer but draws nothing yet; the quads come with the first frame.
  EXPECT_TRUE(renderer->Quads().empty());
  _engine.RunFrame(0.1f);
  EXPECT_FALSE(renderer->Quads().empty());
  ASSERT_NE(girl.AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(girl.AnimationState().GetCurrent(0)->Animation().name, "idle");
  _engine.RunFrame(0.5f);
  // The arm turns 10 degrees in the first second of "idle", so 5 degrees is 0.5 s. The 0.1 s of
  // the first frame does not count towards the track, or this would be 6.
  EXPECT_NEAR(girl.Skeleton().FindBone("arm")->rotation, 5, 1e-4f) << "half a second into idle";

  girl.SetEnabled(false);
  _engine.RunFrame(0.5f);
  EXPECT_NEAR(girl.AnimationState().GetCurrent(0)->TrackTime(), 0.5f, 1e-4f) << "a disabled one stands still";
  // Enabled again first, so that the inactive object is the one thing left that can hold the track
  // at 0.5 s.
  girl.SetEnabled(true);
  girl.Object().SetActive(false);
  _engine.RunFrame(0.5f);
  EXPECT_NEAR(girl.AnimationState().GetCurrent(0)->TrackTime(), 0.5f, 1e-4f) << "so does one on an inactive object";
}

TEST_F(SkeletalAnimationTest, SlotsAndAnimationsAreReachedByName) {
  auto& girl = Character("");
  EXPECT_EQ(girl.AnimationState().GetCurrent(0), nullptr);
  EXPECT_NE(girl.SkeletonData().FindAnimation("happy"), nullptr);
  girl.Skeleton().FindSlot("nomer")->SetAttachment("1");
  girl.AnimationState().SetAnimation(0, "happy", false);
  // "idle" waits behind "happy", which lasts 1 s and does not loop. The 1.0 s frame below brings
  // "happy" to its end, and "idle" becomes the current entry within that same frame.
  girl.AnimationState().AddAnimation(0, "idle", true, 0);
  _engine.RunFrame(0.1f);
  _engine.RunFrame(1.0f);
  EXPECT_EQ(girl.AnimationState().GetCurrent(0)->Animation().name, "idle");
  // Neither animation has a timeline for "nomer", so the digit set by hand outlives the change
  // from one to the other.
  EXPECT_EQ(girl.Skeleton().FindSlot("nomer")->GetAttachment()->name, "1");
}

TEST_F(SkeletalAnimationTest, BadNamesInItsFieldsAreLoggedAndItStandsInTheSetupPose) {
  engine::Log::Clear();
  auto& object = engine::CreateObject("Girl");
  auto& girl = object.AddComponent<SkeletalAnimation>(test::Doll(), "dance", true);
  EXPECT_TRUE(engine::Log::Contains("has no animation 'dance'", engine::LogLevel::Error));
  EXPECT_EQ(girl.AnimationState().GetCurrent(0), nullptr);

  auto& empty = engine::CreateObject("Nobody").AddComponent<SkeletalAnimation>();
  EXPECT_EQ(empty.Skeleton().FindSlot("nomer"), nullptr) << "no data: an empty skeleton";
  // It takes what a character is asked, quietly: the character is absent,
  // the reaction around it goes on.
  engine::Log::Clear();
  int completed = 0;
  // The handler counts through a reference to the local above, which is how the test tells one
  // completion from none or from two.
  empty.AnimationState().SetAnimation(0, "happy", false).Complete.Subscribe(nullptr, [&](engine::TrackEntry&) {
    ++completed;
  });
  empty.AnimationState().AddAnimation(0, "idle", true, 0);
  // On a skeleton with data, an unknown slot or skin throws. With no data the same calls pass, and
  // they may not leave a log entry either.
  empty.Skeleton().SetAttachment("nomer", "1");
  empty.Skeleton().SetSkin("red");
  _engine.RunFrame(0.1f);
  _engine.RunFrame(0.1f);
  EXPECT_EQ(completed, 1) << "an animation of no length completes at once";
  EXPECT_EQ(empty.AnimationState().GetCurrent(0)->Animation().name, "idle");
  EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SkeletalAnimationTest, ItsKindReadsTheFieldsOfAScene) {
  engine::RegisterSkeletonKinds();
  const auto* kind = engine::KindRegistry::Instance().Find("SkeletalAnimation");
  ASSERT_NE(kind, nullptr);
  auto component = kind->make();
  // A context with no scene behind it: deferred work runs at once, so a field is fully set when
  // read returns, and every object lookup finds nothing.
  struct NoObjects : engine::BindContext {
    void Defer(std::function<void()> resolve) override { resolve(); }
    engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
    std::string Where() const override { return "test"; }
  } context;
  kind->FindField("startingAnimation")->read(*component, "idle", context);
  kind->FindField("loop")->read(*component, true, context);
  kind->FindField("initialSkin")->read(*component, "red", context);
  auto& girl = static_cast<SkeletalAnimation&>(*component);
  EXPECT_EQ(girl.startingAnimation, "idle");
  EXPECT_TRUE(girl.loop);
  EXPECT_EQ(girl.initialSkin, "red");
  // A path that cannot be loaded leaves the field null and does not throw, so the rest of a scene
  // could still be read.
  kind->FindField("skeletonData")->read(*component, "skeletons/nobody", context);
  EXPECT_EQ(girl.skeletonData, nullptr) << "a missing file: the character is absent";
  EXPECT_NE(engine::KindRegistry::Instance().Find("MeshRenderer"), nullptr);
}

TEST_F(SkeletalAnimationTest, TheMeshRendererPlacesItsQuadsAndMultipliesTheOverrideColour) {
  auto& object = engine::CreateObject("Mesh");
  object.GetTransform().SetLocalPosition({2, 3, 1});
  object.GetTransform().SetLocalScale({2, 2, 1});
  auto& mesh = object.AddComponent<MeshRenderer>();
  mesh.SetSortingOrder(7);
  engine::DrawQuad quad;
  // A unit square. Scaled by 2 and moved by (2, 3), its corner (1, 1) lands on (2 + 2, 2 + 3) =
  // (4, 5), and the depth of 1 is the z of the position.
  quad.corners = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
  quad.color = {1, 0.5f, 1, 1};
  mesh.Quads().push_back(quad);

  struct Case {
    std::optional<Color> override;
    Color drawn;
  };
  // The override multiplies the quad's colour channel by channel: (1, 0.5, 1, 1) times (0.5, 1, 1,
  // 0.5) gives (0.5, 0.5, 1, 0.5). The order matters, as the last case leaves Clear in place for
  // the check at the end of the test.
  const Case cases[] = {
      {std::nullopt, {1, 0.5f, 1, 1}},
      {Color{0.5f, 1, 1, 0.5f}, {0.5f, 0.5f, 1, 0.5f}},
      {Color::Clear(), Color::Clear()},
  };
  for (const Case& c : cases) {
    if (c.override) {
      mesh.SetColorOverride("_Color", *c.override);
    } else {
      mesh.ClearColorOverride("_Color");
    }
    engine::DrawList list;
    mesh.Collect(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].color, c.drawn);
    EXPECT_EQ(list.quads[0].corners[2], (Vector2{4, 5}));
    EXPECT_EQ(list.quads[0].order, 7);
    EXPECT_FLOAT_EQ(list.quads[0].depth, 1);
  }
  auto [lo, hi] = mesh.Bounds();
  EXPECT_EQ(lo, (Vector2{2, 3}));
  EXPECT_EQ(hi, (Vector2{4, 5}));

  engine::Log::Clear();
  // An unknown property is answered with a warning, and "_Color" keeps the Clear that the last
  // case gave it.
  mesh.SetColorOverride("_Tint", Color::Black());
  EXPECT_TRUE(engine::Log::Contains("no colour property '_Tint'", engine::LogLevel::Warning));
  EXPECT_EQ(mesh.ColorOverride("_Color"), Color::Clear());
}

}  // namespace
