/*
 * Drives the input router with taps, presses and drags in view pixels and checks who receives
 * them. UI images are tried first, topmost first, and a hit there ends the search even if no
 * button belongs to it; only a press that meets no UI target goes on to the colliders in the
 * world. Button clicks are counted by Clicks, while spies on collider objects write their calls to
 * the shared journal, which MouseDowns filters. Later tests cover the reverse way, from an
 * object's name to a point or rectangle to tap, and key events. Rectangles are given as position
 * and size, with y going down.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "support/spy_component.h"
#include "ui_scene.h"

namespace {

using engine::Vector2;

// The spies may journal other calls too; only the mouse downs are kept, in the order they came, so
// tests can compare whole lists.
std::vector<std::string> MouseDowns(const std::vector<std::string>& journal) {
  std::vector<std::string> taps;
  for (const std::string& line : journal) {
    if (line.ends_with("OnMouseDown")) taps.push_back(line);
  }
  return taps;
}

class InputRouterTest : public test::UiScene {
 protected:
  // Counts the clicks of a button. The handler holds this object's address, so a Clicks must stay
  // where it is for as long as the button may click.
  struct Clicks {
    int count = 0;
    void Watch(engine::Button& button) {
      button.OnClick().Subscribe(this, [this] { ++count; });
    }
  };
};

TEST_F(InputRouterTest, APressGoesToTheTopmostRaycastTarget) {
  engine::Button& below = ButtonOn("Below", {{100, 100}, {200, 200}});
  engine::Button& above = ButtonOn("Above", {{150, 150}, {200, 200}});  // a later sibling draws on top
  Clicks belowClicks, aboveClicks;
  belowClicks.Watch(below);
  aboveClicks.Watch(above);

  // The buttons cover 100..300 and 150..350 both ways, so (200, 200) lies on both and (120, 120)
  // only on the lower one.
  Tap({200, 200});
  EXPECT_EQ(aboveClicks.count, 1);
  EXPECT_EQ(belowClicks.count, 0);
  Tap({120, 120});
  EXPECT_EQ(belowClicks.count, 1) << "where only the lower one is";

  // Canvases stack by sorting order first: a later canvas of a lower order
  // lies under the first one.
  engine::SceneObject& other = engine::CreateObject("OtherCanvas");
  auto& otherCanvas = other.AddComponent<engine::Canvas>();
  otherCanvas.SetSortingOrder(-1);
  ButtonOn("Popup", {{100, 100}, {300, 300}}, &other);
  // Popup covers this point as well and was made last, so only its canvas's order of -1 keeps it
  // below; raising that to 1 is enough to bring it on top.
  EXPECT_EQ(router.Raycast({200, 200}).image->Object().Name(), "Above");
  otherCanvas.SetSortingOrder(1);
  EXPECT_EQ(router.Raycast({200, 200}).image->Object().Name(), "Popup");
}

TEST_F(InputRouterTest, AnImageOverAButtonPassesThePressToItsButton) {
  engine::Button& button = ButtonOn("Button", {{100, 100}, {200, 200}});
  // The icon covers 150..250 both ways, so the tap hits the icon, not the button's own image; the
  // click is found through its parent.
  ImageOn("Icon", {{150, 150}, {100, 100}}, &button.Object());
  Clicks clicks;
  clicks.Watch(button);

  Tap({200, 200});

  EXPECT_EQ(clicks.count, 1);
}

TEST_F(InputRouterTest, AFullScreenCoverSwallowsEveryPressUntilItStopsBeingATarget) {
  engine::Button& button = ButtonOn("Play", {{100, 100}, {200, 200}});
  Clicks clicks;
  clicks.Watch(button);
  engine::SceneObject& balloon = engine::CreateObject("Balloon");
  balloon.GetTransform().SetPosition({0, -4, 0});  // view (360, 1040)
  balloon.AddComponent<engine::BoxCollider2D>();
  balloon.AddComponent<test::Spy>(&journal, "balloon");
  engine::Image& cover = ImageOn("FadeImage", {{0, 0}, {720, 1280}});
  cover.SetColor({0, 0, 0, 0});  // faded out, yet still the raycast target

  // One tap over the button and one over the balloon: the cover has to stop presses both to other
  // UI and to the world behind it.
  Tap({200, 200});
  Tap({360, 1040});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_TRUE(MouseDowns(journal).empty());
  // The ray ends at the cover, which has no button; it doesn't go on to Play underneath.
  EXPECT_EQ(router.Raycast({200, 200}).selectable, nullptr);

  // The colour and rectangle are unchanged, so the clicks that now get through are due to this
  // flag alone.
  cover.SetRaycastTarget(false);
  Tap({200, 200});
  Tap({360, 1040});
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(MouseDowns(journal), std::vector<std::string>{"balloon.OnMouseDown"});
}

TEST_F(InputRouterTest, AClickNeedsTheReleaseOverThePressedButton) {
  engine::Button& a = ButtonOn("A", {{0, 0}, {200, 200}});
  engine::Button& b = ButtonOn("B", {{300, 0}, {200, 200}});
  Clicks aClicks, bClicks;
  aClicks.Watch(a);
  bClicks.Watch(b);

  Press({100, 100});
  EXPECT_EQ(aClicks.count, 0) << "nothing on the press itself";
  Release({400, 100});
  // The counts only go up, so a sum of 0 means that neither button clicked.
  EXPECT_EQ(aClicks.count + bClicks.count, 0) << "pressed on A, released on B";

  Press({100, 100});
  // Leaving the button doesn't cancel the press. What counts is where the finger is when it lifts:
  // here back over A, at x 150 of 0..200.
  Drag({400, 100});
  Drag({150, 100});
  Release({150, 100});
  EXPECT_EQ(aClicks.count, 1) << "back over A before the release";

  a.SetInteractable(false);
  Tap({100, 100});
  EXPECT_EQ(aClicks.count, 1) << "a button that isn't interactable doesn't click";
}

TEST_F(InputRouterTest, TapsOnCollidersReachOnMouseDownOfTheTopmostOne) {
  // Each balloon's spy journals under the balloon's own name, so the list compared at the end
  // tells which one was hit and in what order.
  auto balloon = [&](const char* name, Vector2 at) {
    engine::SceneObject& o = engine::CreateObject(name);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<test::Spy>(&journal, name);
  };
  balloon("back", {0, 0});
  balloon("front", {0.5f, 0});

  Tap({360 - 20, 640});  // only the back one: (-0.2, 0)
  Tap({360 + 70, 640});  // both: the front one was made later
  Tap({700, 100});       // nothing there

  // Comparing the whole list also shows that the last tap, on empty space, reached nobody.
  EXPECT_EQ(MouseDowns(journal), (std::vector<std::string>{"back.OnMouseDown", "front.OnMouseDown"}));
}

TEST_F(InputRouterTest, FindsTapPointsOfUiObjectsAndColliders) {
  ButtonOn("Back", {{20, 20}, {120, 120}});
  engine::SceneObject& rainbow = engine::CreateObject("RainBow");
  rainbow.GetTransform().SetPosition({1, 2, 0});
  rainbow.AddComponent<engine::BoxCollider2D>();

  // A UI object is asked for by its path and a collider by its plain name; both give the centre in
  // view pixels. Back spans 20..140, hence 80, and world (1, 2) becomes (360 + 100, 640 - 200).
  auto back = router.FindTapPoint("Canvas/Back");
  auto bow = router.FindTapPoint("RainBow");
  ASSERT_TRUE(back && bow);
  EXPECT_NEAR(back->x, 80, 1e-3f);
  EXPECT_NEAR(back->y, 80, 1e-3f);
  EXPECT_NEAR(bow->x, 460, 1e-3f);
  EXPECT_NEAR(bow->y, 440, 1e-3f);
  // A name that isn't found gives an empty result and a log entry that names it, so a mistyped
  // name can be traced.
  EXPECT_FALSE(router.FindTapPoint("Nowhere"));
  EXPECT_TRUE(engine::Log::Contains("Nowhere"));
}

TEST_F(InputRouterTest, PressesOffTheViewGoNowhere) {
  // A panel that reaches above the view, as a closed one waits there, and a
  // collider beside it.
  engine::Button& tall = ButtonOn("Tall", {{0, -400}, {720, 500}});
  Clicks clicks;
  clicks.Watch(tall);
  engine::SceneObject& balloon = engine::CreateObject("Balloon");
  balloon.GetTransform().SetPosition({-4, 0, 0});  // 40 px left of the view
  balloon.AddComponent<engine::BoxCollider2D>();
  balloon.AddComponent<test::Spy>(&journal, "Balloon");

  // The first two points lie on Tall, which spans y -400..100, and the third on the balloon, so it
  // is the view's edge that stops them. The last two are past the right and bottom edges.
  for (Vector2 off : {Vector2{360, -50}, Vector2{360, -1}, Vector2{-40, 640}, Vector2{740, 50}, Vector2{360, 1300}}) {
    Tap(off);
  }
  EXPECT_EQ(clicks.count, 0);
  EXPECT_TRUE(MouseDowns(journal).empty());
  Tap({360, 50});
  EXPECT_EQ(clicks.count, 1) << "its part on the view takes presses";
}

TEST_F(InputRouterTest, TapPointsAreOnlyWhereAFingerCouldPress) {
  ButtonOn("Closed", {{100, -300}, {200, 200}});  // wholly above the view
  engine::SceneObject& away = Panel("Away", {{800, 0}, {720, 1280}});
  engine::SceneObject& shown = Panel("Shown", {{0, 0}, {720, 1280}});
  // The button moves with its panel, 800 to the right, to x 900..1000. Taking the first match by
  // name would return a point that no finger can reach.
  ButtonOn("Button3", {{100, 100}, {100, 100}}, &away);  // first in hierarchy order, off the view
  ButtonOn("Button3", {{300, 300}, {100, 100}}, &shown);
  EXPECT_FALSE(router.FindTapPoint("Closed"));
  auto button = router.FindTapPoint("Button3");
  ASSERT_TRUE(button) << "the shown one of the two";
  // The shown button spans x 300..400; the one off the view would give 950.
  EXPECT_NEAR(button->x, 350, 1e-3f);
}

TEST_F(InputRouterTest, TapRectsAreTheBoundsOfWhatATapPresses) {
  ButtonOn("Closed", {{100, -300}, {200, 200}});
  engine::SceneObject& away = Panel("Away", {{800, 0}, {720, 1280}});
  engine::SceneObject& shown = Panel("Shown", {{0, 0}, {720, 1280}});
  ButtonOn("Button3", {{100, 100}, {100, 100}}, &away);
  ButtonOn("Button3", {{300, 300}, {120, 80}}, &shown);
  engine::SceneObject& rainbow = engine::CreateObject("RainBow");
  rainbow.AddComponent<engine::BoxCollider2D>();

  // The result holds the top left corner and the size, not two corners: 300, 300 and 120 x 80.
  auto button = router.FindTapRect("Button3");
  ASSERT_TRUE(button) << "the shown one of the two";
  EXPECT_NEAR(button->min.x, 300, 1e-3f);
  EXPECT_NEAR(button->min.y, 300, 1e-3f);
  EXPECT_NEAR(button->size.x, 120, 1e-3f);
  EXPECT_NEAR(button->size.y, 80, 1e-3f);
  EXPECT_FALSE(router.FindTapRect("Closed")) << "off the view";
  // The object itself can be found and tapped, so the missing rectangle below isn't due to its
  // name or place.
  EXPECT_TRUE(router.FindTapPoint("RainBow"));
  EXPECT_FALSE(router.FindTapRect("RainBow")) << "a collider has no bounds on the view";
}

TEST_F(InputRouterTest, KeysPassThroughToOnKey) {
  std::vector<std::string> keys;
  router.OnKey.Subscribe(&keys, [&](const engine::KeyEvent& k) { keys.push_back(k.key + (k.down ? " down" : " up")); });

  // Both events are pushed before a single frame runs, so a key pressed and let go within one
  // frame still has to arrive as two events, in order.
  engine.Input().Push(engine::KeyEvent{"Left", true});
  engine.Input().Push(engine::KeyEvent{"Left", false});
  engine.RunFrame(1.0f / 60);

  EXPECT_EQ(keys, (std::vector<std::string>{"Left down", "Left up"}));
}

}  // namespace
