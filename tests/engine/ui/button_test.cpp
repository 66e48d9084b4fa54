/*
 * Presses a button that has an icon as its child and checks its clicks and its press feedback, the
 * shrink and tint applied to what is drawn. Pointer helpers of the scene fixture send presses and
 * releases in view pixels, Frames lets the feedback ease in or out, and Drawn collects the screen
 * quads to measure the result. Layout and transforms stay as they were, so sizes are read from the
 * quads.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_scene.h"

namespace {

using engine::Rect;
using engine::Vector2;

class ButtonTest : public test::UiScene {
 protected:
  // A key over view x 100..300, y 100..200 (pivot at its centre, 200, 150)
  // with an icon 40 x 40 centred 20 to the right of it.
  ButtonTest() : key(ButtonOn("Key", {{100, 100}, {200, 100}})) {
    // A child is placed from its parent's centre as it would be from the canvas centre, (360,
    // 640). This rectangle is centred at (380, 640), so the icon lands 20 to the right of the
    // key's centre, at (220, 150).
    ImageOn("Icon", {{360, 620}, {40, 40}}, &key.Object());
    key.OnClick().Subscribe(&clicks, [this] { ++clicks; });
  }

  /// The bounds of the drawn quads, in drawing order: the key, its icon.
  std::vector<Rect> Drawn() {
    engine::DrawList list;
    router.CollectScreenQuads(list);
    std::vector<Rect> bounds;
    for (const engine::DrawQuad& quad : list.quads) {
      Vector2 low = quad.corners[3], high = quad.corners[1];  // top left, bottom right
      bounds.push_back({low, high - low});
    }
    return bounds;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60);
  }

  engine::Button& key;
  int clicks = 0;
};

void ExpectRect(const Rect& got, Vector2 centre, Vector2 size) {
  EXPECT_NEAR(got.Center().x, centre.x, 0.01f);
  EXPECT_NEAR(got.Center().y, centre.y, 0.01f);
  EXPECT_NEAR(got.size.x, size.x, 0.01f);
  EXPECT_NEAR(got.size.y, size.y, 0.01f);
}

// For an own scale of 1.2 the pressed factor is 1.2 * 0.9 = 1.08: the key is drawn 216 x 108, the
// icon 43.2 square and centred at 200 + 21.6. The icon's offset has to shrink too, since
// everything scales about the key's centre.
TEST_F(ButtonTest, APressShrinksWhatIsDrawnOntoTheObjectsOwnScaleAndReleaseRestoresIt) {
  // Whatever scale a tween gives the object, the press multiplies onto it
  // and leaves the transform alone.
  for (float own : {1.0f, 1.2f}) {
    SCOPED_TRACE(own);
    key.GetTransform().SetLocalScale({own, own, 1});
    Press({200, 150});
    EXPECT_GT(key.Press(), 0.2f) << "eased in from the frame of the press";
    EXPECT_LT(key.Press(), 1.0f);
    Frames(30);
    EXPECT_EQ(key.Press(), 1);
    float s = own * 0.9f;
    std::vector<Rect> pressed = Drawn();
    ASSERT_EQ(pressed.size(), 2u);
    ExpectRect(pressed[0], {200, 150}, {200 * s, 100 * s});
    ExpectRect(pressed[1], {200 + 20 * s, 150}, {40 * s, 40 * s});
    EXPECT_EQ(key.GetTransform().LocalScale(), (engine::Vector3{own, own, 1}));

    Release({200, 150});
    Frames(30);
    EXPECT_EQ(key.Press(), 0);
    std::vector<Rect> released = Drawn();
    ExpectRect(released[0], {200, 150}, {200 * own, 100 * own});
    ExpectRect(released[1], {200 + 20 * own, 150}, {40 * own, 40 * own});
  }
}

TEST_F(ButtonTest, AQuickTapStillDips) {
  Tap({200, 150});  // pressed and released in one frame
  EXPECT_EQ(clicks, 1);
  float deepest = 0;
  // Reads before each frame, so the value right after the tap counts too. The half second covers
  // both the dip and the way back.
  for (int i = 0; i < 30; ++i) {
    deepest = std::max(deepest, key.Press());
    Frames(1);
  }
  EXPECT_GT(deepest, 0.8f);
  EXPECT_EQ(key.Press(), 0) << "and springs back";
}

TEST_F(ButtonTest, ItClicksOnAReleaseOverItOnly) {
  const struct {
    Vector2 press, release;
    int clicks;
  } cases[] = {
      {{200, 150}, {295, 198}, 1},  // released inside, though the drawn key has shrunk away from there
      {{200, 150}, {400, 150}, 0},  // dragged off
      {{400, 150}, {200, 150}, 0},  // pressed elsewhere
  };
  for (const auto& c : cases) {
    clicks = 0;
    Press(c.press);
    // Lets the key shrink before the release.
    Frames(20);
    EXPECT_EQ(clicks, 0) << "a press alone never clicks";
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.release.x << ", " << c.release.y;
  }
}

TEST_F(ButtonTest, ItTintsByItsPressedColourAndShowsNoPressWhenTurnedOffOrNotInteractable) {
  key.SetPressedColor({0.5f, 0.5f, 0.5f});
  key.Object().GetComponent<engine::Image>()->SetColor({1, 0, 0});
  Press({200, 150});
  Frames(30);
  engine::DrawList list;
  router.CollectScreenQuads(list);
  // The pressed colour multiplies each image's own: red times one half is (0.5, 0, 0), while the
  // uncoloured icon shows the tint itself.
  EXPECT_EQ(list.quads[0].color, (engine::Color{0.5f, 0, 0}));
  EXPECT_EQ(list.quads[1].color, (engine::Color{0.5f, 0.5f, 0.5f}));
  Release({200, 150});
  Frames(30);

  key.SetPressFeedback(false);
  Press({200, 150});
  Frames(5);
  EXPECT_EQ(key.Press(), 0);
  Release({200, 150});
  // The first of the two clicks came from the tinted press above.
  EXPECT_EQ(clicks, 2) << "it still clicks";

  key.SetPressFeedback(true);
  key.SetInteractable(false);
  Press({200, 150});
  Frames(5);
  EXPECT_EQ(key.Press(), 0);
  Release({200, 150});
}

// Hiding drops the hold for good. Once shown again, the key is at full size after a single frame,
// with no easing back and no late click.
TEST_F(ButtonTest, AKeyHiddenWhileHeldComesBackReleased) {
  Press({200, 150});
  Frames(10);
  key.Object().SetActive(false);
  Release({200, 150});  // never reaches the hidden key
  key.Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(key.Press(), 0);
  ExpectRect(Drawn()[0], {200, 150}, {200, 100});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, APressedScaleMustBePositive) {
  for (float bad : {0.0f, -1.0f, NAN}) {
    // Set to another valid value first, which shows that a bad one brings back the default 0.9 and
    // doesn't just keep the last. NaN would slip through a plain "<= 0" test.
    key.SetPressedScale(0.5f);
    // Emptied each time round, so every bad value has to log its own line.
    engine::Log::Clear();
    key.SetPressedScale(bad);
    EXPECT_EQ(key.PressedScale(), 0.9f);
    EXPECT_TRUE(engine::Log::Contains("pressed scale"));
  }
}

}  // namespace
