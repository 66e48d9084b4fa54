// Joins rectangles that meet until none does: the last step of merging
// damage, in view pixels and in window pixels alike.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Replaces any two boxes for which `meet(a, b)` holds by `join(a, b)`, again
/// and again, until no two meet; the joined box keeps the first one's place.
template <class Box, class Meet, class Join>
void JoinMeeting(std::vector<Box>& boxes, Meet meet, Join join) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t a = 0; a < boxes.size() && !joined; ++a) {
      for (size_t b = a + 1; b < boxes.size() && !joined; ++b) {
        if (!meet(boxes[a], boxes[b])) continue;
        boxes[a] = join(boxes[a], boxes[b]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
        joined = true;
      }
    }
  }
}

}  // namespace engine
