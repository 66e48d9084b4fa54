/*
 * Poses a skeleton by hand and by animation, with no engine running. A skeleton is made from
 * shared data and starts in the setup pose; bones and slots are then changed directly or by
 * applying an animation at a given time, and world transforms and quads are worked out from the
 * result. The tests also fix how attachments are looked up, in a slot, a path or a skin, and which
 * lookups answer null and which setters throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "doll.h"
#include "engine/skeleton/skeleton.h"

using engine::Color;
using engine::Skeleton;
using engine::Vector2;

namespace {

// Turning a bone goes through sine and cosine, which seldom give exact floats, so each axis is
// compared within a small tolerance.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Skeleton, WorldTransformsComposeThroughTheParents) {
  Skeleton skeleton(test::Doll());
  skeleton.FindBone("body")->rotation = 90;
  skeleton.FindBone("body")->scaleX = 2;
  // Setting a bone's fields does not move its children by itself; World() is read after this call
  // has carried the change down.
  skeleton.UpdateWorldTransforms();
  const auto& arm = skeleton.FindBone("arm")->World();
  // The arm's joint sits 0.5 along the body's stretched x, turned up.
  ExpectNear(arm.Apply({0, 0}), {0, 2});
  // One unit along the arm is also stretched to 2 by the body's scale and turned upwards, so it
  // ends 2 above the joint.
  ExpectNear(arm.Apply({1, 0}), {0, 4});
  EXPECT_NEAR(arm.RotationDegrees(), 90, 1e-4f);
}

// An animation, a time, and the values expected on the arm and the body afterwards, including
// those the animation should leave alone.
struct PoseCase {
  const char* animation;
  float time;
  float armRotation;
  float bodyY;
  float armScaleX;
  Color bodyColor;
};

TEST(Skeleton, TimelinesPoseOverTheSetupValues) {
  // Keys work on top of the setup pose. At 0.25 s "happy" is halfway to its 0.5 offset, so the
  // body's y is 1 + 0.25. "tint" is halfway from white to red at 0.5 s, which halves green and
  // blue.
  const PoseCase cases[] = {
      {"idle", 0.5f, 5, 1, 1, Color::White()},        // linear between keys
      {"idle", 3, 0, 1, 1, Color::White()},           // past the end: the last key
      {"happy", 0.25f, 0, 1.25f, 1, Color::White()},  // translate adds to the setup
      {"wave", 0.2f, 0, 1, 2, Color::White()},        // stepped: holds until the next key
      {"wave", 0.25f, 90, 1, 2, Color::White()},     {"tint", 0.5f, 0, 1, 1, Color{1, 0.5f, 0.5f, 1}},
  };
  auto doll = test::Doll();
  for (const PoseCase& c : cases) {
    // A new skeleton for each case starts from the setup pose, so values from the case before
    // cannot hide a missing change.
    Skeleton skeleton(doll);
    doll->FindAnimation(c.animation)->Apply(skeleton, c.time);
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, c.armRotation, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("body")->y, c.bodyY, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("arm")->scaleX, c.armScaleX, 1e-4f);
    EXPECT_EQ(skeleton.FindSlot("body")->color, c.bodyColor);
  }
}

TEST(Skeleton, AttachmentTimelinesSwitchAndStoppedAnimationsGiveTheSlotBack) {
  auto doll = test::Doll();
  Skeleton skeleton(doll);
  const auto* idle = doll->FindAnimation("idle");
  idle->Apply(skeleton, 1.0f);
  EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "open") << "before its first key a timeline does nothing";
  // 1.6 s lies between the "closed" key at 1.5 s and the "open" key at 1.75 s.
  idle->Apply(skeleton, 1.6f);
  EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "closed");
  // The "open" key has not been reached, so the eyes can open here only by going back to the
  // slot's setup attachment.
  idle->RestoreAttachments(skeleton);
  EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "open");
}

TEST(Skeleton, SlotAttachmentsAreSetAndClearedByName) {
  auto doll = test::Doll();
  Skeleton skeleton(doll);
  auto* nomer = skeleton.FindSlot("nomer");
  ASSERT_NE(nomer, nullptr);
  EXPECT_EQ(nomer->GetAttachment(), nullptr);
  nomer->SetAttachment("2");
  EXPECT_EQ(nomer->GetAttachment()->name, "2");
  nomer->SetAttachment("");
  EXPECT_EQ(nomer->GetAttachment(), nullptr);
  skeleton.SetAttachment("nomer", "1");
  EXPECT_EQ(nomer->GetAttachment()->name, "1");
  // A null attachment clears the slot just as an empty name does.
  nomer->SetAttachment(nullptr);
  EXPECT_EQ(nomer->GetAttachment(), nullptr);

  EXPECT_EQ(skeleton.FindSlot("tail"), nullptr);
  try {
    nomer->SetAttachment("9");
    ADD_FAILURE() << "an unknown attachment was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "skeleton 'doll': slot 'nomer' has no attachment '9'");
  }
  // Finding an unknown slot answers null, but setting an attachment on one throws.
  EXPECT_THROW(skeleton.SetAttachment("tail", "1"), std::runtime_error);
  EXPECT_EQ(nomer->GetAttachment(), nullptr) << "a failed set changes nothing";
}

TEST(Skeleton, AttachmentsAreFoundInOtherSkeletonDataAndSkins) {
  Skeleton skeleton(test::Doll());
  auto other = test::Doll();  // separate data, as a second file would be
  auto one = other->FindAttachmentByPath("nomer/1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(other->FindAttachment("nomer", "1"), one);
  // The attachment comes from other data than the skeleton's own. The slot shares ownership of it,
  // so it outlasts the reset of that data below.
  skeleton.FindSlot("nomer")->SetAttachment(one);
  other.reset();
  EXPECT_EQ(skeleton.FindSlot("nomer")->GetAttachment()->name, "1") << "kept alive while shown";

  const auto& data = skeleton.Data();
  EXPECT_EQ(data.FindAttachment("red", "body", "torso")->color, (Color{1, 0, 0, 1}));
  // With a skin named, the lookup stays inside that skin: "red" has no eyes, and the default skin
  // is not asked. A skeleton wearing "red" does fall back to it, as the check after SetSkin shows.
  EXPECT_EQ(data.FindAttachment("red", "eyes", "open"), nullptr);
  EXPECT_EQ(data.FindAttachment("body", "cape"), nullptr);
  EXPECT_EQ(data.FindAttachmentByPath("nomer"), nullptr);

  skeleton.SetSkin("red");
  EXPECT_EQ(skeleton.FindSlot("body")->GetAttachment()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "open") << "the default skin fills in";
  EXPECT_THROW(skeleton.SetSkin("blue"), std::runtime_error);
}

TEST(Skeleton, QuadsComeInDrawOrderTintedByTheSlot) {
  Skeleton skeleton(test::Doll());
  std::vector<engine::DrawQuad> quads;
  // Outlines are cut into quads: n points give (n - 2) / 2 of them, so 28 points make 13 and 32
  // make 15. "nomer" shows nothing and adds none. The torso is 0.6 high around the body at y = 1,
  // hence 0.7 to 1.3.
  skeleton.AppendQuads(quads);
  // torso: a rect; arm: a rounded rect of 28 points; eyes: an ellipse of 32.
  ASSERT_EQ(quads.size(), 1u + 13u + 15u);
  ExpectNear(quads[0].corners[0], {-0.2f, 0.7f});
  ExpectNear(quads[0].corners[2], {0.2f, 1.3f});
  // #808080 is 128 of 255 in each channel; the arm's slot colour then halves the green.
  float grey = 128 / 255.0f;
  EXPECT_EQ(quads[1].color, (Color{grey, grey * 0.5f, grey, 1})) << "the attachment's colour times the slot's";
  for (const auto& q : quads) EXPECT_EQ(q.texture, nullptr);
}

}  // namespace
