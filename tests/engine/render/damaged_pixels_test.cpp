/*
 * Checks how damage areas in view units become boxes of whole pixels. Each area is placed by the
 * fit, rounded outwards, grown by one pixel and cut to the bounds; a later box then gives up what
 * earlier ones already hold, which can split it or shorten it.
 */
#include "engine/render/damaged_pixels.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::ClipRect;
using engine::PixelBox;
using engine::ViewFit;

struct Case {
  const char* what;
  std::vector<ClipRect> damage;
  ViewFit fit;
  std::vector<PixelBox> boxes;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class DamagedPixelsOf : public ::testing::TestWithParam<Case> {};

// The comparison is exact, so the order of the boxes counts too: they follow the order of the
// areas.
TEST_P(DamagedPixelsOf, AreTheAreasGrownAndNeverShareAPixel) {
  const Case& c = GetParam();
  EXPECT_EQ(engine::DamagedPixels(c.damage, c.fit, {0, 0, 720, 1280}), c.boxes) << c.what;
}

// In the first case 10.5 rounds down to 10 and grows to 9, while 40.2 rounds up to 41 and grows to
// 42. In "two apart", the boxes grow to 9 to 22 and 21 to 31, so the second loses column 21 and
// starts at 22.
INSTANTIATE_TEST_SUITE_P(
    DamagedPixels, DamagedPixelsOf,
    ::testing::Values(
        Case{"one: whole pixels and one more", {{{10.5f, 20}, {30, 40.2f}}}, {}, {{9, 19, 31, 42}}},
        Case{"cut to the bounds", {{{0, 0}, {720, 5}}}, {}, {{0, 0, 720, 6}}},
        Case{"far apart: two", {{{10, 10}, {20, 20}}, {{100, 10}, {110, 20}}}, {}, {{9, 9, 21, 21}, {99, 9, 111, 21}}},
        Case{"whole pixels apart: they meet but share none",
             {{{10, 10}, {20, 20}}, {{22, 10}, {30, 20}}},
             {},
             {{9, 9, 21, 21}, {21, 9, 31, 21}}},
        Case{"two apart: the grown ones are cut apart",
             {{{10, 10}, {20.5f, 20}}, {{22.5f, 10}, {30, 20}}},
             {},
             {{9, 9, 22, 21}, {22, 9, 31, 21}}},
        Case{"a bar between two: what lies between them",
             {{{10, 10}, {20, 20}}, {{100, 10}, {110, 20}}, {{20.5f, 15}, {100.5f, 16}}},
             {},
             {{9, 9, 21, 21}, {99, 9, 111, 21}, {21, 14, 99, 17}}},
        Case{"one over another's corner: the rows above it whole, then beside it",
             {{{10, 10}, {30, 30}}, {{20, 0}, {40, 20}}},
             {},
             {{9, 9, 31, 31}, {19, 0, 41, 9}, {31, 9, 41, 21}}},
        Case{"scaled down into a window, a view pixel apart",
             {{{100, 100}, {200, 200}}, {{201, 100}, {300, 200}}},
             {{0, 0}, {0.5f, 0.5f}},
             {{49, 49, 101, 101}, {101, 49, 151, 101}}}),
    [](const auto& info) { return test::CaseName(info.param.what); });

}  // namespace
