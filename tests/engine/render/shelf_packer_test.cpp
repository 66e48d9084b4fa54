#include "engine/render/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ShelfPacker;

struct Area {
  int x, y, width, height;
  bool Overlaps(const Area& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

TEST(ShelfPacker, PlacesRowsOfPicturesAndRefusesWhatNoLongerFits) {
  ShelfPacker page(100);
  std::vector<Area> placed;
  // Sizes as a scene's pictures come: tall, small, wide, and one too big.
  const int sizes[][2] = {{40, 50}, {40, 50}, {30, 20}, {20, 20}, {100, 30}, {10, 10}, {40, 10}, {101, 1}, {0, 5}};
  for (const auto& [width, height] : sizes) {
    auto at = page.Place(width, height);
    if (!at) continue;
    Area area{at->x, at->y, width, height};
    EXPECT_GE(area.x, 0);
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.x + width, 100);
    EXPECT_LE(area.y + height, 100);
    for (const Area& other : placed) EXPECT_FALSE(area.Overlaps(other)) << width << "x" << height;
    placed.push_back(area);
  }
  EXPECT_EQ(placed.size(), 7u) << "all but the one wider than the page and the empty one";
  // The 20-high pictures share a shelf rather than each opening one.
  EXPECT_EQ(placed[2].y, placed[3].y);
  // Every row is taken (shelves of 50, 20 and 30): only the first shelf's
  // last 20 columns are left.
  EXPECT_FALSE(page.Place(30, 5).has_value());
  EXPECT_TRUE(page.Place(20, 50).has_value());
  EXPECT_FALSE(page.Place(1, 1).has_value());
}

}  // namespace
