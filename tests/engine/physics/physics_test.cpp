/*
 * Runs the engine's 2D physics, which is built on Box2D, frame by frame on small scenes. The
 * fixture installs physics into a fresh engine and offers an edge to land on, a ball and a way to
 * let time pass. A Recorder on an object notes the contacts it is told about, and tests compare
 * that journal with the expected order. Other tests ask colliders about points and bounds
 * directly, or look for the log entries that unusable shapes leave. The last one checks the kind
 * registry without an engine.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/kind.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_kinds.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Vector2;

// Writes down every contact hook it gets, as "<hook> <other object>".
class Recorder : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    // The tag is that of the other object, so a ball on the ground notes "collision Ground tag
    // Ground".
    journal.push_back("collision " + c.object.Name() + " tag " + c.tag);
    // Keeps true once seen, so a single hook called inside a Box2D step is enough to fail the
    // check at the end.
    worldLockedInHook = worldLockedInHook || engine::CurrentPhysics()->World().IsLocked();
    // Comes last because the callback may destroy the other object, whose name is needed above.
    if (onContact) onContact(c.object);
  }
  // A trigger hands over the other collider instead of a collision, so the name is read through
  // its object.
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    journal.push_back("trigger " + other.Object().Name());
    if (onContact) onContact(other.Object());
  }
  void OnMouseDown() override { journal.push_back("mouse down"); }

  std::vector<std::string> journal;
  std::function<void(engine::SceneObject&)> onContact;
  bool worldLockedInHook = false;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(engine::InstallPhysics(engine)) {}

  // An edge from x = -5 to 5 with no Rigidbody2D, so it stays put. The tag is set so that it can
  // be told from the default one in a journal.
  engine::SceneObject& Ground(float y = 0) {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetTag("Ground");
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{-5, y}, {5, y}});
    return ground;
  }
  // The radius is 0.5, so a ball at rest on Ground() has its centre at y = 0.5.
  engine::SceneObject& Ball(Vector2 at, std::string name = "Ball") {
    engine::SceneObject& ball = engine::CreateObject(std::move(name));
    ball.GetTransform().SetPosition({at.x, at.y, 0});
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    ball.AddComponent<engine::Rigidbody2D>();
    return ball;
  }
  // Advances in frames of 1/60 s and drops a fraction of a frame: 0.5 s is 30 frames. Frames are
  // shorter than physics steps, so some of them run no step.
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.RunFrame(1.0f / 60);
  }

  // Must be declared before `physics`. Members are set up in this order, and the constructor
  // passes the engine to InstallPhysics.
  engine::Engine engine;
  engine::PhysicsSystem& physics;
};

TEST_F(PhysicsTest, FallingBallLandsOnTheEdgeAndRests) {
  Ground();
  engine::SceneObject& ball = Ball({0, 5});
  auto& body = *ball.GetComponent<engine::Rigidbody2D>();

  RunSeconds(0.5f);
  EXPECT_LT(ball.GetTransform().Position().y, 4.0f) << "gravity pulls it down";
  RunSeconds(3);

  // The centre rests one radius above the edge. The tolerance leaves room for the small gap or
  // overlap Box2D allows between touching shapes.
  EXPECT_NEAR(body.Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(body.Velocity().Length(), 0, 0.01f);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, body.Position().y) << "the dynamic body writes its transform";
}

// A step is 0.02 s and the time owed carries over between frames. At speed 1 a frame of 0.019 s
// moves nothing, another 0.001 s completes one step and gives x = 0.02, and 0.1 s adds five steps
// for 0.12.
TEST_F(PhysicsTest, StepsAtFiftyHertzWhateverTheFrameRate) {
  engine::SceneObject& ball = Ball({0, 0});
  auto& body = *ball.GetComponent<engine::Rigidbody2D>();
  // With gravity off, the set velocity is the only motion, so x counts the steps.
  body.SetGravityScale(0);
  body.SetVelocity({1, 0});

  engine.RunFrame(0.019f);
  EXPECT_FLOAT_EQ(body.Position().x, 0) << "less than one step owed";
  engine.RunFrame(0.001f);
  EXPECT_NEAR(body.Position().x, 0.02f, 1e-5f);
  engine.RunFrame(0.1f);
  EXPECT_NEAR(body.Position().x, 0.12f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndKeepsStill) {
  engine::SceneObject& ball = Ball({0, 3});
  auto& body = *ball.GetComponent<engine::Rigidbody2D>();
  body.SetIsKinematic(true);

  // Only the transform is moved. The body has to take that position over and then hold it for a
  // second despite gravity.
  ball.GetTransform().SetPosition({2, 4, 0});
  RunSeconds(1);

  EXPECT_FLOAT_EQ(body.Position().x, 2);
  EXPECT_FLOAT_EQ(body.Position().y, 4);
  body.SetIsKinematic(false);
  RunSeconds(0.5f);
  EXPECT_LT(body.Position().y, 3.5f) << "gravity takes it once it is dynamic";
}

TEST_F(PhysicsTest, SleepingBodyWaitsUntilWoken) {
  engine::SceneObject& ball = Ball({0, 3});
  auto& body = *ball.GetComponent<engine::Rigidbody2D>();
  // The ball hangs in the air with nothing below, so only its sleep can keep it at y = 3.
  body.Sleep();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(body.Position().y, 3);
  EXPECT_TRUE(body.IsSleeping());

  body.WakeUp();
  RunSeconds(0.5f);
  EXPECT_LT(body.Position().y, 3);
}

TEST_F(PhysicsTest, ContactReachesBothObjectsOncePerEnter) {
  auto& groundSide = Ground().AddComponent<Recorder>();
  engine::SceneObject& ball = Ball({0, 2});
  auto& ballSide = ball.AddComponent<Recorder>();

  RunSeconds(3);  // lands, bounces a little, rests

  // One entry in spite of the bounces. The ground's side sees "Untagged", since Ball() sets no
  // tag.
  EXPECT_EQ(ballSide.journal, std::vector<std::string>{"collision Ground tag Ground"});
  EXPECT_EQ(groundSide.journal, std::vector<std::string>{"collision Ball tag Untagged"});

  ball.GetComponent<engine::Rigidbody2D>()->SetPosition({0, 2});  // lifted: the contact ends
  RunSeconds(2);
  EXPECT_EQ(ballSide.journal.size(), 2u) << "a new landing is a new enter";
}

// The ball starts above the gate, so its journal must hold the trigger first and the landing
// second. Its resting height then shows that the gate didn't hold it up.
TEST_F(PhysicsTest, TriggerReachesBothObjectsAndDoesNotStopTheBall) {
  Ground();
  engine::SceneObject& gate = engine::CreateObject("Gate");
  gate.GetTransform().SetPosition({0, 3, 0});
  gate.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
  auto& gateSide = gate.AddComponent<Recorder>();
  engine::SceneObject& ball = Ball({0, 6});
  auto& ballSide = ball.AddComponent<Recorder>();

  RunSeconds(3);

  EXPECT_EQ(gateSide.journal, std::vector<std::string>{"trigger Ball"});
  EXPECT_EQ(ballSide.journal, (std::vector<std::string>{"trigger Gate", "collision Ground tag Ground"}));
  EXPECT_NEAR(ball.GetComponent<engine::Rigidbody2D>()->Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, DisabledColliderGetsNoContacts) {
  struct Case {
    const char* what;
    void (*disable)(engine::SceneObject& ground);
  };
  const Case cases[] = {
      {"collider disabled", [](engine::SceneObject& g) { g.GetComponent<engine::Collider2D>()->SetEnabled(false); }},
      {"object inactive", [](engine::SceneObject& g) { g.SetActive(false); }},
  };
  for (const Case& c : cases) {
    engine::SceneObject& ground = Ground();
    auto& groundSide = ground.AddComponent<Recorder>();
    // Disabled before the ball exists, so there is no earlier contact that could reach the
    // journals.
    c.disable(ground);
    engine::SceneObject& ball = Ball({0, 1});
    auto& ballSide = ball.AddComponent<Recorder>();

    RunSeconds(1);

    EXPECT_TRUE(ballSide.journal.empty()) << c.what;
    EXPECT_TRUE(groundSide.journal.empty()) << c.what;
    EXPECT_LT(ball.GetTransform().Position().y, -1) << c.what << ": the ball falls through";
    engine::Destroy(ground);
    engine::Destroy(ball);
    // Adds no simulated time but gives the destroyed pair a frame to go, so that it can't meet the
    // next case's ball.
    engine.RunFrame(0);
  }
}

// Both sides try to destroy each other on the same contact. Whichever hook runs first wins, and
// the loser must not get its own call.
TEST_F(PhysicsTest, HooksRunAfterTheStepAndMayDestroyTheOtherObject) {
  engine::SceneObject& ground = Ground();
  engine::SceneObject& ball = Ball({0, 1});
  Recorder* sides[] = {&ground.AddComponent<Recorder>(), &ball.AddComponent<Recorder>()};
  for (Recorder* side : sides) {
    side->onContact = [](engine::SceneObject& other) {
      // Each of these would break Box2D if done inside its step.
      other.GetComponent<engine::Collider2D>()->SetEnabled(false);
      engine::Destroy(other);
    };
  }
  // Taken before the run, because a Ref can be asked afterwards whether its object still exists,
  // which a plain reference can't.
  engine::Ref<engine::SceneObject> refs[] = {ground, ball};

  RunSeconds(1);

  ASSERT_EQ(!refs[0] + !refs[1], 1) << "the side called first destroys the other";
  // Only the survivor may be looked at: the other's components are gone.
  Recorder& survivor = *(refs[0] ? sides[0] : sides[1]);
  EXPECT_FALSE(survivor.worldLockedInHook);
  EXPECT_EQ(survivor.journal.size(), 1u) << "an object destroyed before its turn is skipped";
}

TEST_F(PhysicsTest, OverlapPointFindsTheTopmostCollider) {
  auto square = [](const char* name) -> engine::SceneObject& {
    engine::SceneObject& o = engine::CreateObject(name);
    o.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
    return o;
  };
  engine::SceneObject& first = square("First");
  engine::SceneObject& second = square("Second");

  // Both squares reach from -1 to 1 on each axis, so this point lies in both and only the rank
  // decides.
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), &second) << "without renderers the latest made is on top";
  EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);

  // Only `first` gets a rank. An empty result stands for an object that isn't drawn, and `second`
  // would otherwise win as the later one.
  physics.SetDrawRank([&](const engine::SceneObject& o) -> std::optional<std::pair<int, int>> {
    if (&o == &first) return std::pair{0, 5};
    return std::nullopt;
  });
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), &first) << "a drawn object is above one that isn't";

  // No frame runs between the move and the query, so the query itself must take the new transform
  // into account. The square now spans x from 9 to 11.
  first.GetTransform().SetPosition({10, 0, 0});
  EXPECT_EQ(physics.OverlapPoint({10.5f, 0.5f}), &first) << "a moved static collider is found where it is now";
}

TEST_F(PhysicsTest, ConcavePolygonHasItsNotch) {
  engine::SceneObject& arch = engine::CreateObject("Arch");
  // A "U": 3 wide, 2 high, with a 1-wide notch from the top down to y = 1.
  auto& polygon = arch.AddComponent<engine::PolygonCollider2D>();
  // The notch covers x from 1 to 2 and y from 1 to 2. A shape filled out to its convex outline
  // would wrongly contain (1.5, 1.5).
  polygon.SetPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

  EXPECT_TRUE(polygon.OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(polygon.OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(polygon.OverlapPoint({1.5f, 1.5f}));
  // The average of the corners is (1.5, 1.25), which lies in the notch, so a plain average
  // wouldn't do as an inside point.
  auto inside = polygon.InsidePoint();
  ASSERT_TRUE(inside);
  EXPECT_TRUE(polygon.OverlapPoint(*inside));
}

TEST_F(PhysicsTest, ShapesTakeTheObjectsScale) {
  engine::SceneObject& ball = engine::CreateObject("Ball");
  ball.GetTransform().SetLocalScale({2, 2, 1});
  auto& circle = ball.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(0.5f);
  circle.SetOffset({1, 0});

  // A scale of 2 applies to radius and offset alike: the centre moves to x = 2 and the radius
  // becomes 1, so the circle spans 1 to 3.
  auto [low, high] = circle.Bounds();
  EXPECT_NEAR(low.x, 1, 1e-4f);
  EXPECT_NEAR(high.x, 3, 1e-4f);
}

TEST_F(PhysicsTest, BrokenShapesAreLoggedNotFatal) {
  engine::SceneObject& o = engine::CreateObject("Broken");
  // The three points lie on one line, the box below has no width, and the edge has a single point.
  o.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0}, {1, 1}, {2, 2}});
  o.AddComponent<engine::BoxCollider2D>().SetSize({0, 1});
  o.AddComponent<engine::EdgeCollider2D>().SetPoints({{0, 0}});
  RunSeconds(0.1f);
  EXPECT_TRUE(engine::Log::Contains("no area"));
  EXPECT_TRUE(engine::Log::Contains("too small") || engine::Log::Contains("this small"));
  EXPECT_TRUE(engine::Log::Contains("two points"));
}

TEST(PhysicsKinds, RegistersEveryKindWithItsFields) {
  engine::RegisterPhysicsKinds();
  const std::pair<const char*, const char*> cases[] = {
      {"Rigidbody2D", "isKinematic"},  {"Rigidbody2D", "gravityScale"}, {"BoxCollider2D", "size"},
      {"BoxCollider2D", "isTrigger"},  {"CircleCollider2D", "radius"},  {"CircleCollider2D", "bounciness"},
      {"PolygonCollider2D", "points"}, {"EdgeCollider2D", "points"},    {"EdgeCollider2D", "offset"},
  };
  for (auto [kind, field] : cases) {
    const engine::ComponentKind* k = engine::KindRegistry::Instance().Find(kind);
    // Must stop the test here, since the lines below read through the pointer.
    ASSERT_NE(k, nullptr) << kind;
    EXPECT_TRUE(k->make) << kind;
    EXPECT_NE(k->FindField(field), nullptr) << kind << "." << field;
  }
}

}  // namespace
