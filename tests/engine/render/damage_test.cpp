/*
 * Builds pairs of frames from quads and checks the areas that Damage reports between them. The
 * table compares exact areas, where no value means the whole view and an empty list means nothing
 * to redraw. With many scattered changes the merging may choose its areas, so those tests check
 * only that the areas are few and hold every change. DamageAreas then passes the areas on to
 * DamagedPixels and counts how often each pixel is covered.
 */
#include "engine/render/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/render/damaged_pixels.h"
#include "render_fixture.h"
#include "support/case_name.h"

namespace {

using engine::ClipRect;
using engine::DrawQuad;
using engine::FramePass;

std::shared_ptr<engine::Texture> Plain(engine::Color color) { return test::PlainSprite(color, 4, 4)->texture; }

// Both frames of a case share one texture object per colour, so quads meant to be the same don't
// differ even in their texture pointer.
const auto kGreen = Plain({0, 1, 0});
const auto kBlue = Plain({0, 0, 1});

/// One pass clearing to black with the quads.
std::vector<FramePass> Frame(std::vector<DrawQuad> quads, engine::Color clear = {0, 0, 0}) {
  std::vector<FramePass> frame(1);
  frame[0].clear = clear;
  // The order of the vector becomes the order in the draw list, which the reordering case relies
  // on.
  for (DrawQuad& quad : quads) frame[0].list.Add(std::move(quad));
  return frame;
}

// Fills the whole view of 720 by 1280, so a case can change small quads over a base that stays the
// same.
DrawQuad Backdrop() { return test::ViewQuad(0, 0, 720, 1280, {1, 1, 1}, kBlue); }
// A quad 100 wide and 50 high at a fixed height: Cloud(10) covers x 10 to 110 and y 100 to 150.
// Only its place across, alpha and texture can vary.
DrawQuad Cloud(float x, float alpha = 1, std::shared_ptr<engine::Texture> skin = kGreen) {
  return test::ViewQuad(x, 100, x + 100, 150, {1, 1, 1, alpha}, std::move(skin));
}

struct Case {
  const char* what;
  std::vector<FramePass> shown, next;
  std::optional<std::vector<ClipRect>> damage;  // nullopt: the whole view
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class DamageOf : public ::testing::TestWithParam<Case> {};

TEST_P(DamageOf, IsWhereTheFramesDiffer) {
  const Case& c = GetParam();
  const auto damage = engine::Damage(c.shown, c.next);
  // This has to stop the test on a mismatch: going on with areas where none were expected would
  // read an empty optional below.
  ASSERT_EQ(damage.has_value(), c.damage.has_value()) << c.what;
  if (damage) {
    EXPECT_EQ(*damage, *c.damage) << c.what;
  }
}

// The areas are compared in order as well as by value. The moved cloud covers 10 to 110 and then
// 30 to 130, which overlap and give one area from 10 to 130. The two squares that meet at (100,
// 100) stay apart, since a box around both would cover 40000 pixels for 20000 changed ones.
// Cloud(900) starts beyond the view's right edge at 720.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamageOf,
    ::testing::Values(
        Case{"the same frame: nothing", Frame({Backdrop(), Cloud(10)}), Frame({Backdrop(), Cloud(10)}),
             std::vector<ClipRect>{}},
        Case{"moved: where it was and where it is", Frame({Backdrop(), Cloud(10)}), Frame({Backdrop(), Cloud(30)}),
             std::vector<ClipRect>{ClipRect{{10, 100}, {130, 150}}}},
        Case{"faded: where it is", Frame({Backdrop(), Cloud(10)}), Frame({Backdrop(), Cloud(10, 0.5f)}),
             std::vector<ClipRect>{ClipRect{{10, 100}, {110, 150}}}},
        Case{"re-skinned: where it is", Frame({Backdrop(), Cloud(10)}), Frame({Backdrop(), Cloud(10, 1, kBlue)}),
             std::vector<ClipRect>{ClipRect{{10, 100}, {110, 150}}}},
        Case{"a clear quad counts for nothing", Frame({Backdrop()}), Frame({Backdrop(), Cloud(10, 0)}),
             std::vector<ClipRect>{}},
        Case{"out of sight counts for nothing", Frame({Backdrop()}), Frame({Backdrop(), Cloud(900)}),
             std::vector<ClipRect>{}},
        Case{"corner to corner: an area each, no box over the sky between them", Frame({Backdrop()}),
             Frame({Backdrop(), test::ViewQuad(0, 0, 100, 100, {1, 1, 1}, kGreen),
                    test::ViewQuad(100, 100, 200, 200, {1, 1, 1}, kGreen)}),
             std::vector<ClipRect>{ClipRect{{0, 0}, {100, 100}}, ClipRect{{100, 100}, {200, 200}}}},
        Case{"two apart: two areas", Frame({Backdrop(), Cloud(10), Cloud(500)}),
             Frame({Backdrop(), Cloud(10, 0.5f), Cloud(500, 0.5f)}),
             std::vector<ClipRect>{ClipRect{{10, 100}, {110, 150}}, ClipRect{{500, 100}, {600, 150}}}},
        Case{"another clear colour: everything", Frame({Cloud(10)}), Frame({Cloud(10)}, {1, 1, 1}), std::nullopt},
        Case{"the same quads in another order: everything", Frame({Cloud(10), Cloud(50, 1, kBlue)}),
             Frame({Cloud(50, 1, kBlue), Cloud(10)}), std::nullopt},
        Case{"over half the view: everything", Frame({Backdrop()}),
             Frame({test::ViewQuad(0, 0, 720, 1280, {1, 1, 1}, kGreen)}), std::nullopt},
        Case{"another pass: everything", Frame({Backdrop()}), {}, std::nullopt}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(Damage, ManyChangesAreMergedIntoAFewAreasThatHoldThemAll) {
  std::vector<DrawQuad> shown{Backdrop()}, next{Backdrop()};
  // Twelve squares of 20 by 20 step down the view without touching. The last ends at (680, 1120),
  // so all of them are in sight and count.
  for (int i = 0; i < 12; ++i)
    next.push_back(test::ViewQuad(i * 60.0f, i * 100.0f, i * 60.0f + 20, i * 100.0f + 20, {1, 1, 1}, kGreen));
  const auto damage = engine::Damage(Frame(shown), Frame(next));
  ASSERT_TRUE(damage);
  EXPECT_LE(damage->size(), engine::kMaxDamageAreas);
  for (int i = 0; i < 12; ++i) {
    // The middle of square i, for example (70, 110) for the second, so the check doesn't hang on
    // how an area's edges are treated.
    const float x = i * 60.0f + 10, y = i * 100.0f + 10;
    EXPECT_TRUE(std::any_of(damage->begin(), damage->end(), [&](const ClipRect& r) {
      return r.min.x <= x && x <= r.max.x && r.min.y <= y && y <= r.max.y;
    })) << i;
  }
}

// A case gives no expected areas, because what is checked holds however the changes are merged.
struct Spread {
  const char* what;
  std::vector<ClipRect> changed;  // where quads appear, each its own solid square
};
void PrintTo(const Spread& c, std::ostream* out) { *out << c.what; }

class DamageAreas : public ::testing::TestWithParam<Spread> {};

/// The surface's pixels as DamagedPixels gives them for `damage` with the
/// view placed by `fit` into `bounds`: how many boxes hold each.
std::vector<int> TimesHeld(const std::vector<ClipRect>& damage, const engine::ViewFit& fit,
                           const engine::PixelBox& bounds) {
  // One counter per pixel, row after row, with bounds.x1 as the row's length. This indexing needs
  // bounds that start at 0, 0 and boxes that stay inside them.
  std::vector<int> held(static_cast<size_t>(bounds.x1) * bounds.y1, 0);
  for (const engine::PixelBox& box : engine::DamagedPixels(damage, fit, bounds)) {
    // A box's x1 and y1 are the first column and row outside it, so boxes that share an edge count
    // no pixel twice.
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) ++held[static_cast<size_t>(y) * bounds.x1 + x];
    }
  }
  return held;
}

TEST_P(DamageAreas, HoldEveryChangeAndDrawEachPixelOnce) {
  const Spread& c = GetParam();
  std::vector<DrawQuad> next{Backdrop()};
  for (const ClipRect& r : c.changed)
    next.push_back(test::ViewQuad(r.min.x, r.min.y, r.max.x, r.max.y, {1, 1, 1}, kGreen));
  const auto damage = engine::Damage(Frame({Backdrop()}), Frame(next));
  ASSERT_TRUE(damage);
  EXPECT_LE(damage->size(), engine::kMaxDamageAreas);
  for (const ClipRect& r : c.changed) {
    // One single area must hold the whole square; two areas that cover it between them don't pass.
    EXPECT_TRUE(std::any_of(damage->begin(), damage->end(),
                            [&](const ClipRect& d) {
                              return d.min.x <= r.min.x && r.max.x <= d.max.x && d.min.y <= r.min.y &&
                                     r.max.y <= d.max.y;
                            }))
        << r.min.x << ", " << r.min.y;
  }
  // At the view's size and scaled into a full screen, every pixel of the
  // areas is drawn, and none twice.
  const engine::ViewFit screen = engine::ViewFit::For(engine::FitMode::Letterbox, 1920, 1080);
  // The view's own size maps units to pixels one to one. Fitting 1280 rows into 1080 scales by
  // 0.84375, so the edges of areas fall between pixels and rounding could make neighbours overlap.
  for (const auto& [fit, bounds] : {std::pair{engine::ViewFit{}, engine::PixelBox{0, 0, 720, 1280}},
                                    std::pair{screen, engine::PixelBox{0, 0, 1920, 1080}}}) {
    const std::vector<int> held = TimesHeld(*damage, fit, bounds);
    EXPECT_LE(*std::max_element(held.begin(), held.end()), 1) << "a pixel in two boxes at " << bounds.x1;
    for (const ClipRect& area : *damage) {
      // Given alone, an area has no neighbour to be cut against, so these boxes are all the pixels
      // it needs. Each must be held exactly once in the joint result, which shows that cutting
      // overlaps away loses nothing.
      for (const engine::PixelBox& box : engine::DamagedPixels({area}, fit, bounds)) {
        for (int y = box.y0; y < box.y1; ++y) {
          for (int x = box.x0; x < box.x1; ++x) {
            // Stops at the first wrong pixel, as one bad box could otherwise report thousands.
            ASSERT_EQ(held[static_cast<size_t>(y) * bounds.x1 + x], 1) << x << ", " << y << " at " << bounds.x1;
          }
        }
      }
    }
  }
}

// Squares placed as in the test of many changes above: the second runs from (60, 100) to (80,
// 120). Up to twelve fit in the view.
std::vector<ClipRect> Diagonal(int count) {
  std::vector<ClipRect> squares;
  squares.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) squares.push_back({{i * 60.0f, i * 100.0f}, {i * 60.0f + 20, i * 100.0f + 20}});
  return squares;
}

// In the first case, joining the top squares gives x 0 to 110 and y 0 to 10, which runs into the
// bar that starts at y 5. In the row, squares ending at 20 and starting at 21 overlap once each
// grows by a pixel. In the last, the wide bar crosses both tall ones, so changes overlap before
// any merging.
INSTANTIATE_TEST_SUITE_P(Damage, DamageAreas,
                         ::testing::Values(
                             // The cheapest join (the two small squares at the top) spans the bar between them.
                             Spread{"five, the cheapest join reaching a third area",
                                    {{{0, 0}, {10, 10}},
                                     {{100, 0}, {110, 10}},
                                     {{40, 5}, {60, 300}},
                                     {{300, 1200}, {310, 1210}},
                                     {{600, 1200}, {610, 1210}}}},
                             Spread{"five in a row, a pixel apart",
                                    {{{0, 600}, {20, 620}},
                                     {{21, 600}, {41, 620}},
                                     {{42, 600}, {62, 620}},
                                     {{63, 600}, {83, 620}},
                                     {{84, 600}, {104, 620}}}},
                             Spread{"six across the view", Diagonal(6)}, Spread{"twelve across the view", Diagonal(12)},
                             Spread{"nine, crossing",
                                    {{{0, 300}, {700, 320}},
                                     {{100, 0}, {120, 600}},
                                     {{500, 0}, {520, 600}},
                                     {{0, 900}, {10, 910}},
                                     {{700, 900}, {710, 910}},
                                     {{300, 1000}, {310, 1010}},
                                     {{300, 700}, {310, 710}},
                                     {{0, 1270}, {10, 1280}},
                                     {{710, 0}, {720, 10}}}}),
                         [](const auto& info) { return test::CaseName(info.param.what); });

}  // namespace
