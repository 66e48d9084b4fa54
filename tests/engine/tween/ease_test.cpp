/*
 * Samples the easing curves as plain functions of a time from 0 to 1. What holds for all of them
 * is checked over the whole enum; single shapes are checked against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::Eased;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by its count, so a newly added curve is tested without touching this loop.
  for (size_t i = 0; i < engine::EnumCount<Ease>(); ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EnumName(ease)));
    EXPECT_EQ(Eased(ease, 0), 0);
    EXPECT_EQ(Eased(ease, 1), 1);
    EXPECT_EQ(Eased(ease, -0.5f), 0);
    EXPECT_EQ(Eased(ease, 1.5f), 1);
    // A point just inside each end catches a curve that is exact at 0 and 1 but jumps right beside
    // them.
    EXPECT_NEAR(Eased(ease, 0.001f), 0, 0.01);
    EXPECT_NEAR(Eased(ease, 0.999f), 1, 0.01);
  }
}

TEST(Ease, ShapesOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // For example, InQuad at 0.5 is 0.5 squared, 0.25, and OutCubic is 1 - 0.5 cubed, 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumName(c.ease)));
    EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-4);
  }
  for (Ease inOut : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutSine, Ease::InOutExpo,
                     Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    EXPECT_NEAR(Eased(inOut, 0.5f), 0.5f, 1e-5) << engine::EnumName(inOut);
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  // Starting from 0 and 1, these move only when a curve leaves that range.
  float lowest = 0, highest = 1;
  for (float t = 0; t <= 1; t += 0.01f) {
    lowest = std::min({lowest, Eased(Ease::InBack, t), Eased(Ease::InElastic, t)});
    highest = std::max({highest, Eased(Ease::OutBack, t), Eased(Ease::OutElastic, t)});
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
}
