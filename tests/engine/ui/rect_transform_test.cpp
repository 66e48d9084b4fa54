/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size into a place on the
 * 720 x 1280 view, and how that place and the object's ordinary transform keep each other up to
 * date. The tests put objects under the fixture's canvas, change one side and read the other. View
 * rectangles count y down from the top left corner, while anchored and world positions count it
 * up, so view y 0 is world y 640.
 */
#include <gtest/gtest.h>

#include "ui_scene.h"

namespace {

using engine::Rect;
using engine::Vector2;

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << what;
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << what;
}

class RectTransformTest : public test::UiScene {};

TEST_F(RectTransformTest, PlacesItsRectangleByAnchorsPivotPositionAndSize) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, in view pixels
  };
  // In the third row the pivot sits 135 above the view's bottom right corner, at view y 1280 - 135
  // = 1145; a height of 50 puts the top at 1095 and a width of 300 the left edge at 420. Where the
  // anchors differ on an axis, the size delta is added to the distance between them: 720 - 40 =
  // 680.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {{310, 590}, {100, 100}}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {{10, 20}, {200, 100}}},
      {"bottom right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {0, 135}, {300, 50}, {{420, 1095}, {300, 50}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {680, 1240}}},
      {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}, {{0, 1080}, {720, 200}}},
  };
  for (const Case& c : cases) {
    engine::SceneObject& o = engine.Scenes().ActiveScene().CreateObject(c.what, canvasObject);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectRect(rect.ScreenRect(), c.screen, c.what);
  }
}

TEST_F(RectTransformTest, WritesTheTransformSoWorldQueriesWork) {
  engine::SceneObject& panel = Panel("Panel", {{0, 0}, {720, 640}});  // the top half
  engine::SceneObject& child = engine.Scenes().ActiveScene().CreateObject("Child", &panel);
  auto& rect = child.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0, 1});  // pinned by its top left corner to the panel's
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});

  // The panel's centre is 320 view pixels down, so its world y is 640 - 320 = 320. Its top left
  // corner is at (-360, 640), and the child's pivot lands there whatever the child's size.
  EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, 320) << "world y of its pivot, y up from the view's middle";
  EXPECT_FLOAT_EQ(child.GetTransform().Position().x, -360);
  EXPECT_FLOAT_EQ(child.GetTransform().Position().y, 640);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, 320) << "local to its parent's pivot";
}

TEST_F(RectTransformTest, TakesInMovesOfItsTransform) {
  // The centre is at view y 1280 + 200 = 1480, which makes the anchored y 640 - 1480 = -840.
  engine::SceneObject& panel = Panel("Panel", {{0, 1280}, {720, 400}});  // hidden below the view
  auto& rect = *panel.GetComponent<engine::RectTransform>();
  Vector2 hidden = rect.AnchoredPosition();

  engine::Vector3 world = panel.GetTransform().Position();
  panel.GetTransform().SetPosition({world.x, 0, world.z});  // a tween of its world y
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0);

  rect.SetSizeDelta({720, 500});  // a layout change keeps the moved place
  EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, 0);
  rect.SetAnchoredPosition(hidden);
  EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, world.y);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeOnRebuild) {
  engine::SceneObject& parent = Panel("Parent", {{0, 0}, {400, 400}});
  engine::SceneObject& child = Panel("Child", {{0, 0}, {0, 0}}, &parent);
  auto& childRect = *child.GetComponent<engine::RectTransform>();
  childRect.SetAnchorMin({1, 1});
  childRect.SetAnchorMax({1, 1});
  childRect.SetAnchoredPosition({0, 0});
  engine::Vector3 before = child.GetTransform().Position();

  // The parent grows about the pivot in its middle, so 200 more width moves each side edge by 100.
  // The child's place is read after Rebuild, which brings it in line with the new size.
  parent.GetComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
  canvas->Rebuild();

  EXPECT_FLOAT_EQ(child.GetTransform().Position().x, before.x + 100) << "pinned to the right edge, which moved 100";
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndACollapsedObjectHoldsNoPoint) {
  engine::SceneObject& game = Panel("Game", {{260, 540}, {200, 200}});
  auto& rect = *game.GetComponent<engine::RectTransform>();
  game.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(rect.ScreenRect(), {{310, 590}, {100, 100}}, "half size about its pivot");

  // A zero scale has no inverse, so even the point on the pivot itself, (360, 640), maps to
  // nothing.
  game.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rect.ViewToLocal({360, 640}, *canvas));
}

}  // namespace
