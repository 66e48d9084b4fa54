/*
 * Checks when OutOfSight says that a quad can be skipped. Each case builds a quad from two
 * corners, gives it an optional clip and compares the answer, with the view's edges and the clip's
 * both able to rule a quad out.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "render_fixture.h"
#include "support/case_name.h"

namespace {

struct Case {
  const char* what;
  float x0, y0, x1, y1;
  std::optional<engine::ClipRect> clip;
  bool outOfSight;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Sight : public ::testing::TestWithParam<Case> {};

TEST_P(Sight, QuadsWhollyOutsideTheViewOrTheirClipAreOutOfSight) {
  const Case& c = GetParam();
  engine::DrawQuad quad = test::ViewQuad(c.x0, c.y0, c.x1, c.y1);
  // With nullopt only the view limits the quad.
  quad.clip = c.clip;
  EXPECT_EQ(engine::OutOfSight(quad), c.outOfSight) << c.what;
}

const engine::ClipRect kDisplay{{100, 200}, {620, 700}};
// Comparisons with this are false, so no edge test can prove such a quad outside, and it counts as
// in sight.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Touching an edge isn't enough to be seen: a quad starting at 720 is out, one starting at 719 is
// in. The panel at x 620 likewise only touches the clip's right edge.
INSTANTIATE_TEST_SUITE_P(DrawList, Sight,
                         ::testing::Values(Case{"inside the view", 10, 10, 50, 50, std::nullopt, false},
                                           Case{"over the whole view", -100, -100, 900, 1400, std::nullopt, false},
                                           Case{"right of the view", 720, 0, 800, 100, std::nullopt, true},
                                           Case{"above the view", 0, -50, 100, 0, std::nullopt, true},
                                           Case{"one pixel into the view", 719, 0, 800, 100, std::nullopt, false},
                                           Case{"in the display", 200, 300, 300, 400, kDisplay, false},
                                           Case{"the next panel, beside the display", 620, 300, 1140, 400, kDisplay,
                                                true},
                                           Case{"under the display, in the view", 200, 700, 300, 800, kDisplay, true},
                                           Case{"across the display's edge", 600, 300, 700, 400, kDisplay, false},
                                           Case{"a corner not a number", kNaN, 0, 100, 100, std::nullopt, false}),
                         [](const auto& info) { return test::CaseName(info.param.what); });

}  // namespace
