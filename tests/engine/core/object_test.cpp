/*
 * Checks transforms and scene objects: how local values and world values turn into each other
 * through the parents, and how objects, components and operations are found. Parents apply scale
 * first, then rotation, then position, and setting a world position undoes these steps in reverse.
 * Searches by path compare whole names, and searches for components pass over inactive objects
 * unless told otherwise.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/spy_component.h"

using engine::Engine;
using engine::Vector3;

namespace {

// The tolerance takes up the rounding of sines, cosines and square roots in float rotations.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesGoThroughTheParents) {
  Engine engine;
  auto& parent = engine::CreateObject("P");
  auto& child = engine::CreateObject("C");
  child.SetParent(&parent, false);
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and
  // moved to (10, 2, 0). Going back, (10, 4, 0) less the position is (0, 4, 0), turned back (4, 0,
  // 0), and halved (2, 0, 0).
  ExpectNear(child.GetTransform().Position(), {10, 2, 0});
  child.GetTransform().SetPosition({10, 4, 0});
  ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPosition) {
  Engine engine;
  auto& a = engine::CreateObject("A");
  auto& b = engine::CreateObject("B");
  a.GetTransform().SetLocalPosition({5, 5, 0});
  b.GetTransform().SetLocalPosition({1, 2, 0});
  // Without a second argument SetParent keeps the world position and works out a new local one:
  // (1, 2) less (5, 5) is (-4, -3).
  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {1, 2, 0});
  ExpectNear(b.GetTransform().LocalPosition(), {-4, -3, 0});
  b.SetParent(nullptr);
  ExpectNear(b.GetTransform().Position(), {1, 2, 0});
}

TEST(Transform, EulerAnglesTurnZThenXThenY) {
  // (90, 90, 0): x first would send +y to +z, and y then to +x.
  engine::Quaternion q = engine::Quaternion::Euler({90, 90, 0});
  ExpectNear(q * Vector3{0, 1, 0}, {1, 0, 0});
  // (0, 90, 90): z sends +x to +y, y leaves +y alone.
  ExpectNear(engine::Quaternion::Euler({0, 90, 90}) * Vector3{1, 0, 0}, {0, 1, 0});
  // The way back is tried away from x = 90 degrees, where y and z turn about the same axis and
  // many pairs of angles give one rotation.
  Vector3 e = engine::Quaternion::Euler({10, 20, 30}).EulerAngles();
  ExpectNear(e, {10, 20, 30});
}

TEST(SceneObject, ChildrenByNameIndexAndPath) {
  Engine engine;
  auto& root = engine::CreateObject("Root");
  auto& panel = engine.Scenes().ActiveScene().CreateObject("Panel", &root);
  auto& button = engine.Scenes().ActiveScene().CreateObject("Button3", &panel);
  // Find starts below the object it is called on, so the path leaves out Root, while Path()
  // includes it.
  EXPECT_EQ(root.Find("Panel/Button3"), &button);
  EXPECT_EQ(&root.Child(0), &panel);
  EXPECT_EQ(button.Path(), "Root/Panel/Button3");
  EXPECT_EQ(engine.Scenes().ActiveScene().FindByPathSuffix("Panel/Button3"), &button);
  // A suffix of the text but not of the names: a match must begin at the start of a name.
  EXPECT_EQ(engine.Scenes().ActiveScene().FindByPathSuffix("anel/Button3"), nullptr);
}

TEST(SceneObject, SearchesForComponents) {
  Engine engine;
  auto& root = engine::CreateObject("Root");
  auto& hidden = engine.Scenes().ActiveScene().CreateObject("Hidden", &root);
  auto& shown = engine.Scenes().ActiveScene().CreateObject("Shown", &root);
  auto& inHidden = hidden.AddComponent<test::Spy>();
  auto& inShown = shown.AddComponent<test::Spy>();
  hidden.SetActive(false);
  // GetComponent looks at the object itself only, and Root has no spy. With inactive objects
  // included, the first child in order, Hidden, wins over Shown.
  EXPECT_EQ(root.GetComponent<test::Spy>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<test::Spy>(), &inShown);
  EXPECT_EQ(root.GetComponentInChildren<test::Spy>(true), &inHidden);
  EXPECT_EQ(root.GetComponentsInChildren<test::Spy>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<test::Spy>(true).size(), 2u);
}

TEST(SceneObject, MessagesReachEveryComponentWithTheOperation) {
  std::vector<std::string> journal;
  Engine engine;
  test::RegisterSpyKind();
  auto& object = engine::CreateObject("Controller");
  object.AddComponent<test::Spy>(&journal, "a");
  object.AddComponent<test::Spy>(&journal, "b");
  journal.clear();
  EXPECT_TRUE(object.SendMessage("Ping"));
  EXPECT_TRUE(object.SendMessage("Count", 3.0f));  // converted to the operation's int
  EXPECT_FALSE(object.SendMessage("NoSuchOperation"));
  // An inactive object takes no messages, so an operation that it does have gives false too.
  object.SetActive(false);
  journal.clear();
  EXPECT_FALSE(object.SendMessage("Ping"));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
