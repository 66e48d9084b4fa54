/*
 * Sets up small scenes with decorative components and checks how they move, pulse and answer taps
 * after a given stretch of game time. Drifting clouds are covered by a table of cases, each with a
 * start, a speed and the place expected at the end. The other tests step frames, tap the middle of
 * the view or read the audio journal, the log and a skeleton's slot. Public fields are filled in
 * before the first frame, so a component works with the test's values from the start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/image.h"
#include "game/toys/chimera.h"
#include "game/toys/clouds_animaton.h"
#include "game/toys/pop_balloons.h"
#include "game/toys/rain_bow_tap.h"
#include "game/toys/scroll_buttons.h"
#include "toys_fixture.h"

namespace test {
namespace {

using game::CloudsAnimaton;

struct CloudCase {
  const char* what;
  CloudsAnimaton::MoveMode mode;
  float xExtends, yExtends;
  engine::Vector3 start;
  float speed;
  double seconds;
  engine::Vector3 expected;  // its y may differ by up to yExtends after a restart
};

void PrintTo(const CloudCase& c, std::ostream* out) { *out << c.what; }

class CloudsTest : public ToysTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudsTest, Drift) {
  const CloudCase& c = GetParam();
  engine::SceneObject& sky = engine::CreateObject("Sky");
  engine::SceneObject& cloud = engine.Scenes().ActiveScene().CreateObject("Cloud", &sky);
  cloud.GetTransform().SetLocalPosition(c.start);
  // Held until the fields are set, so the component doesn't start on its defaults.
  engine.HoldLifecycle();
  auto& clouds = sky.AddComponent<CloudsAnimaton>();
  clouds.Clouds = {game::Cloud{&cloud.GetTransform(), c.speed}};
  clouds.Mode = c.mode;
  clouds.XExtends = c.xExtends;
  clouds.YExtends = c.yExtends;
  engine.ReleaseLifecycle();
  Run(c.seconds);
  engine::Vector3 at = cloud.GetTransform().LocalPosition();
  EXPECT_NEAR(at.x, c.expected.x, 1e-4);
  // The restart height varies within yExtends, so the tolerance widens by that much; in cases with
  // yExtends 0 the check is exact to 1e-4.
  EXPECT_NEAR(at.y, c.expected.y, c.yExtends + 1e-4);
  EXPECT_NEAR(at.z, c.expected.z, 1e-4);
}

// A cloud heads for XExtends on the side of its mode and restarts at the local origin on arrival.
// Going left at speed 2 from x = 1, it is at -1 after 1 s and reaches the target, -5, after 3 s,
// where it jumps to 0; after 3.2 s it has gone on to -0.4. At 4.995 it counts as arrived at 5 and
// restarts even with speed 0. From 7 it comes back toward 5 and is at 6 after 1 s.
INSTANTIATE_TEST_SUITE_P(
    Clouds, CloudsTest,
    ::testing::Values(
        CloudCase{"LeftDriftsTowardMinusX", CloudsAnimaton::MoveMode::Left, 5, 0, {1, 2, 3}, 2, 1, {-1, 2, 3}},
        CloudCase{"LeftRestartsAtZero", CloudsAnimaton::MoveMode::Left, 5, 0, {1, 2, 3}, 2, 3, {0, 0, 0}},
        CloudCase{
            "RestartHeightWithinYExtends", CloudsAnimaton::MoveMode::Left, 5, 1.5f, {1, 2, 3}, 2, 3.2, {-0.4f, 0, 0}},
        CloudCase{
            "AtTheTargetRestartsAtOnce", CloudsAnimaton::MoveMode::Right, 5, 0, {4.995f, 1, 1}, 0, 0.1, {0, 0, 0}},
        CloudCase{"SpeedZeroNeverMoves", CloudsAnimaton::MoveMode::Right, 5, 0, {1, 2, 3}, 0, 2, {1, 2, 3}},
        CloudCase{"BeyondTheTargetDriftsBack", CloudsAnimaton::MoveMode::Right, 5, 0, {7, 2, 3}, 1, 1, {6, 2, 3}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ToysTest, DisabledCloudsStandStill) {
  engine::SceneObject& sky = engine::CreateObject("Sky");
  auto& clouds = sky.AddComponent<CloudsAnimaton>();
  clouds.Clouds = {game::Cloud{&sky.GetTransform(), 1}};
  clouds.XExtends = 5;
  // Two seconds of drift at speed 1 stay short of the target at 5, so no restart disturbs the
  // comparison. The second spent disabled isn't made up afterwards.
  Run(1);
  clouds.SetEnabled(false);
  engine::Vector3 at = sky.GetTransform().LocalPosition();
  Run(1);
  EXPECT_EQ(sky.GetTransform().LocalPosition(), at);
  clouds.SetEnabled(true);
  Run(1);
  EXPECT_NEAR(sky.GetTransform().LocalPosition().x, at.x + 1, 1e-4) << "drifts on from where it stood";
}

TEST_F(ToysTest, PulsingButtonsSwingInOppositePhase) {
  const engine::Color first{1, 1, 1, 1}, second{1, 0, 0, 1};
  std::vector<engine::SceneObject*> buttons;
  for (bool sync : {false, true}) {
    engine::SceneObject& button = engine::CreateObject(sync ? "Synced" : "Plain");
    button.AddComponent<engine::Image>().SetColor(first);
    auto& pulse = button.AddComponent<game::ScrollButtons>();
    pulse.SyncFlag = sync;
    pulse.SpeedTime = 0.5f;
    pulse.ScaleKof = 1.2f;
    pulse.FirstColor = first;
    pulse.SecondColor = second;
    buttons.push_back(&button);
  }
  engine.RunFrame(0.1f);  // both start here
  struct Look {
    float scale;
    engine::Color color;
  };
  const Look small{1, first}, large{1.2f, second};
  // At each half-cycle: the plain button, then the synced one.
  const std::pair<Look, Look> table[] = {{small, large}, {large, small}, {small, large}, {large, small}};
  // Each row is checked 0.5 s, one SpeedTime, after the one before, so the checks fall on the
  // turning points, where scale and color are at an extreme.
  for (const auto& [plain, synced] : table) {
    for (auto [button, look] : {std::pair{buttons[0], plain}, std::pair{buttons[1], synced}}) {
      EXPECT_NEAR(button->GetTransform().LocalScale().x, look.scale, 1e-4)
          << button->Name() << " at " << engine::GameTime();
      // Green is 1 in the first color and 0 in the second, so this channel is enough to tell them
      // apart.
      EXPECT_NEAR(button->GetComponent<engine::Image>()->Color().g, look.color.g, 1e-4) << button->Name();
    }
    Run(0.5);
  }
}

TEST_F(ToysTest, ABalloonPopsAndRestartsItsParentsAnimationOnEveryTap) {
  Clip("music/PopBalloon", 0.3);
  engine::SceneObject& flight = engine::CreateObject("Balloons");
  auto& animator = flight.AddComponent<engine::Animator>();
  // The flight climbs 1 unit in 10 s, so after half a second the balloon has moved only 0.05 and
  // still lies under the tap.
  animator.SetController(
      engine::AnimatorController::Parse(nlohmann::json::parse(R"({"default": "Fly", "states": {"Fly": {"tracks": [
        {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 10, "value": [0, 1]}]}]}}})"),
                                        "test"));
  engine::SceneObject& balloon = engine.Scenes().ActiveScene().CreateObject("Balloon", &flight);
  balloon.AddComponent<engine::BoxCollider2D>();
  balloon.AddComponent<game::PopBalloons>();
  for (int tap = 0; tap < 2; ++tap) {
    Run(0.5);
    EXPECT_GT(animator.StateTime(), 0.3f);
    engine.Input().Tap({360, 640});  // the middle of the view, where the balloon starts
    engine.RunFrame(0.1f);
    EXPECT_LT(animator.StateTime(), 0.15f) << "tap " << tap << " restarts the flight";
  }
  int pops = 0;
  for (const auto& entry : engine.FindSystem<engine::AudioSystem>()->Journal().Entries()) {
    pops += entry.event == engine::AudioEvent::Start && entry.clip == "music/PopBalloon";
  }
  EXPECT_EQ(pops, 2);
}

TEST_F(ToysTest, ARainbowTapIsAnnouncedOnceToItsListeners) {
  engine::SceneObject& rainbow = engine::CreateObject("Rainbow");
  rainbow.AddComponent<engine::BoxCollider2D>();
  rainbow.AddComponent<game::RainBowTap>();
  engine.RunFrame(0.1f);
  int heard = 0;
  engine.Input().Tap({360, 640});
  engine.RunFrame(0.1f);  // nobody listens: nothing happens
  game::RainBowTap::OnRainBowTap.Subscribe(&heard, [&] { ++heard; });
  engine.Input().Tap({360, 640});
  engine.RunFrame(0.1f);
  EXPECT_EQ(heard, 1);
  // The event is static and the handler refers to the local heard, so it must go before the test
  // returns.
  game::RainBowTap::OnRainBowTap.UnsubscribeOwner(&heard);
}

TEST_F(ToysTest, ChimeraSwapsOneSlotAtStart) {
  struct Case {
    const char* path;
    const char* wearing;
    bool logged;
  };
  // The path names a slot and an attachment in the other skeleton's data. If either isn't found,
  // as with scarf or tiara here, one error is logged and the character keeps its cap.
  for (const Case& c :
       {Case{"hat/crown", "crown", false}, Case{"hat/tiara", "cap", true}, Case{"scarf/crown", "cap", true}}) {
    engine::Log::Clear();
    engine::SceneObject& object = engine::CreateObject("Character");
    auto& character = object.AddComponent<engine::SkeletalAnimation>(HatData("own"));
    auto& chimera = object.AddComponent<game::Chimera>();
    chimera.skeletonDataSource = HatData("other");
    chimera.attachmentPath = c.path;
    chimera.targetSlot = "hat";
    engine.RunFrame(0.1f);
    EXPECT_EQ(character.Skeleton().FindSlot("hat")->GetAttachment()->name, c.wearing) << c.path;
    EXPECT_EQ(engine::Log::ErrorCount(), c.logged ? 1 : 0) << c.path;
    engine::Destroy(object);
  }
}

}  // namespace
}  // namespace test
