/*
 * Plays a small two-state controller on an object and its child and compares the transforms, tint
 * and state name after frames of chosen lengths. The fixture installs the animators into its
 * engine, registers the tint as a colour the tracks can reach and sets the parsed controller, so a
 * test only has to run frames, set triggers or rebind. A state's first frame after a trigger or
 * Rebind shows its time 0, and time moves on from the frame after. The last test parses faulty
 * controllers without an engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Vector3;
using nlohmann::json;

namespace {

// Carries the colour that the alpha track of Pulse writes. It is found through
// ColorFinderFor<Tint>(), and an object without it makes such a track log a warning.
struct Tint : engine::Component {
  engine::Color color{1, 1, 1, 1};
  engine::Color Color() const { return color; }
  void SetColor(engine::Color c) { color = c; }
};

// Idle moves the object from x 0 to x 2 and back over 2 s; the trigger
// PlayAnim plays Pulse once: the child "Arrow" scales up and back in 1 s
// while its tint fades out and turns.
const char* kController = R"({
  "default": "Idle",
  "triggers": { "PlayAnim": "Pulse" },
  "states": {
    "Idle": { "tracks": [
      { "path": "", "property": "position",
        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [2, 0, 0] }, { "time": 2, "value": [0, 0] } ] }
    ] },
    "Pulse": { "length": 1, "tracks": [
      { "path": "Arrow", "property": "scale",
        "keys": [ { "time": 0.5, "value": [2, 2, 1] }, { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [1, 1, 1] } ] },
      { "path": "Arrow", "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
      { "path": "Arrow", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] }
    ] }
  }
})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine::InstallAnimators(engine).AddColorKind(engine::ColorFinderFor<Tint>());
    arrow.AddComponent<Tint>();
    animator.SetController(AnimatorController::Parse(json::parse(kController), "test controller"));
  }

  float X() const { return object.GetTransform().LocalPosition().x; }
  float ArrowScale() const { return arrow.GetTransform().LocalScale().x; }

  // Members are initialised in the order they are declared, so the engine exists before the
  // objects, and the parent before the child that is created under it.
  engine::Engine engine;
  engine::SceneObject& object = engine::CreateObject("Balloons");
  engine::SceneObject& arrow = object.GetScene().CreateObject("Arrow", &object);
  Animator& animator = object.AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, TheDefaultStateLoopsFromItsFirstPose) {
  // The first frame only poses Idle at time 0. The next ones reach 0.5, 1, 1.5 and 2 s; at 2 s the
  // state wraps to x 0, and 2.5 s gives x 1 again.
  const float expected[] = {0, 1, 2, 1, 0, 1};
  for (float x : expected) {
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_EQ(animator.StateName(), "Idle");
  }
}

TEST_F(AnimatorTest, ATriggerPlaysItsStateOnceThenTheDefaultAgain) {
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  animator.SetTrigger("PlayAnim");
  // This frame enters Pulse at time 0, so its 0.25 s don't count and the scale is still 1.
  engine.RunFrame(0.25f);
  EXPECT_EQ(animator.StateName(), "Pulse");
  EXPECT_EQ(ArrowScale(), 1);
  EXPECT_FLOAT_EQ(X(), 1);  // what Pulse doesn't animate stays where Idle left it
  engine.RunFrame(0.25f);
  // At 0.25 s the scale is halfway between its keys at 0 and 0.5 s. The controller lists the 0.5 s
  // key first, so this also needs the keys put in time order. Alpha and rotation are a quarter of
  // the way along.
  EXPECT_FLOAT_EQ(ArrowScale(), 1.5f);
  EXPECT_FLOAT_EQ(arrow.GetComponent<Tint>()->color.a, 0.75f);
  EXPECT_NEAR(arrow.GetTransform().LocalEulerAngles().z, 22.5f, 1e-3);
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);  // Pulse ended 0.25 s into this frame; Idle takes the rest
  EXPECT_EQ(animator.StateName(), "Idle");
  // Pulse ran 0.25 + 0.5 + 0.5 = 1.25 s against a length of 1, and the 0.25 s left over put Idle a
  // quarter of the way to x 2.
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.25f);
  EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(AnimatorTest, SpeedScalesTime) {
  struct Case {
    float speed;
    float x;
  };
  for (Case c : {Case{0.5f, 0.25f}, Case{2, 1}, Case{0, 0}}) {
    // Rebind and a frame of 0 s start each case from time 0. The 0.25 s after that become 0.125,
    // 0.5 or 0 s of Idle, which moves 2 units a second.
    animator.Rebind();
    animator.SetSpeed(c.speed);
    engine.RunFrame(0);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(X(), c.x) << "speed " << c.speed;
  }
  // A negative speed is taken as 0, with a warning, so time can't run backwards.
  animator.SetSpeed(-1);
  EXPECT_EQ(animator.Speed(), 0);
  EXPECT_TRUE(engine::Log::Contains("speed -1", engine::LogLevel::Warning));
}

TEST_F(AnimatorTest, DisabledItIsFrozenAndGoesOnWhenEnabled) {
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  animator.SetEnabled(false);
  // Idle would never put the object at x 7, so the value shows whether a disabled animator still
  // writes the position.
  object.GetTransform().SetLocalPosition({7, 0, 0});
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  EXPECT_EQ(X(), 7);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);
  animator.SetEnabled(true);
  engine.RunFrame(0.5f);
  // Enabling doesn't start the state over: 0.5 s more on the frozen 0.5 s reach the key at 1 s,
  // and the animator overwrites the 7.
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(AnimatorTest, RebindRestartsTheDefaultStateAndFindsNewObjects) {
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  animator.SetTrigger("PlayAnim");
  engine.RunFrame(0.5f);
  // With the old child renamed, the path "Arrow" fits only the new one. Rebind has to look the
  // path up again, and it also drops the Pulse that was playing.
  arrow.SetName("OldArrow");
  engine::SceneObject& newArrow = object.GetScene().CreateObject("Arrow", &object);
  animator.Rebind();
  engine.RunFrame(0.5f);
  EXPECT_EQ(animator.StateName(), "Idle");
  EXPECT_EQ(X(), 0);
  animator.SetTrigger("PlayAnim");
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(newArrow.GetTransform().LocalScale().x, 2);
  // The new child has no Tint, so the alpha track is warned about while the scale track still
  // plays.
  EXPECT_TRUE(engine::Log::Contains("'Arrow', which has no colour", engine::LogLevel::Warning));
}

TEST_F(AnimatorTest, MissingTriggersAndObjectsAreWarnedAbout) {
  engine::Destroy(arrow);
  engine.RunFrame(0.5f);
  animator.SetTrigger("Nope");
  EXPECT_TRUE(engine::Log::Contains("no trigger 'Nope'", engine::LogLevel::Warning));
  // Rebind looks the objects up again now that the child is destroyed; its tracks then end in a
  // warning and not an error.
  animator.Rebind();
  animator.SetTrigger("PlayAnim");
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  EXPECT_TRUE(engine::Log::Contains("animates 'Arrow', which is not there", engine::LogLevel::Warning));
  EXPECT_EQ(engine::Log::ErrorCount(), 0);

  // An animator without a controller gets through a frame and has an empty state name.
  Animator& empty = engine::CreateObject("Empty").AddComponent<Animator>();
  engine.RunFrame(0.5f);
  EXPECT_EQ(empty.StateName(), "");
}

TEST(AnimatorController, BadControllersAreRefusedWithOneLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"states": {"A": {"tracks": []}}})", "missing \"default\""},
      {R"({"default": "B", "states": {"A": {"tracks": []}}})", "\"default\" names no state"},
      {R"({"default": "A", "triggers": {"T": "C"}, "states": {"A": {"tracks": []}}})", "trigger 'T' names no state"},
      {R"({"default": "A", "states": {"A": {"tracks": [{"path": "", "property": "size", "keys": []}]}}})",
       "unknown property"},
      {R"({"default": "A", "states": {"A": {"tracks": [{"path": "", "property": "scale", "keys": []}]}}})",
       "has no keys"},
      {R"({"default": "A", "states": {"A": {"tracks": [{"path": "", "property": "color",
           "keys": [{"time": 0, "value": 3}]}]}}})",
       "expected [r, g, b, a]"},
  };
  // Each text must give null and a single line that names the source. The "size" track has no keys
  // either, yet only its unknown property is reported.
  for (const Case& c : cases) {
    engine::Log::Clear();
    EXPECT_EQ(AnimatorController::Parse(json::parse(c.text), "bad.json"), nullptr) << c.text;
    EXPECT_TRUE(engine::Log::Contains(std::string("bad.json: "), engine::LogLevel::Warning)) << c.text;
    EXPECT_TRUE(engine::Log::Contains(c.message, engine::LogLevel::Warning)) << c.text;
    EXPECT_EQ(engine::Log::Entries().size(), 1u);
  }
}
