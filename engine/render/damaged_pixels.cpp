#include "engine/render/damaged_pixels.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Empty(const PixelBox& box) { return box.x0 >= box.x1 || box.y0 >= box.y1; }

/// Adds to `out` the parts of `box` outside `cut`: up to four boxes, the
/// rows above and below it whole, then the columns beside it.
void AddOutside(const PixelBox& box, const PixelBox& cut, std::vector<PixelBox>& out) {
  const PixelBox shared = Intersection(box, cut);
  if (Empty(shared)) {
    out.push_back(box);
    return;
  }
  const PixelBox parts[4] = {{box.x0, box.y0, box.x1, shared.y0},
                             {box.x0, shared.y1, box.x1, box.y1},
                             {box.x0, shared.y0, shared.x0, shared.y1},
                             {shared.x1, shared.y0, box.x1, shared.y1}};
  for (const PixelBox& part : parts) {
    if (!Empty(part)) out.push_back(part);
  }
}

/// Boxes that hold exactly the pixels of `boxes`, no pixel in two: each box
/// less what those before it hold. A box that meets no other stays whole.
std::vector<PixelBox> CutApart(const std::vector<PixelBox>& boxes) {
  std::vector<PixelBox> cut;
  for (const PixelBox& box : boxes) {
    std::vector<PixelBox> left{box}, next;
    for (const PixelBox& before : cut) {
      next.clear();
      for (const PixelBox& part : left) AddOutside(part, before, next);
      left.swap(next);
    }
    cut.insert(cut.end(), left.begin(), left.end());
  }
  return cut;
}

}  // namespace

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

std::vector<PixelBox> DamagedPixels(const std::vector<ClipRect>& damage, const ViewFit& fit, const PixelBox& bounds) {
  std::vector<PixelBox> boxes;
  for (const ClipRect& area : damage) {
    const Vector2 a = fit.ViewToWindow(area.min), b = fit.ViewToWindow(area.max);
    const PixelBox box = Intersection({static_cast<int>(std::floor(a.x)) - 1, static_cast<int>(std::floor(a.y)) - 1,
                                       static_cast<int>(std::ceil(b.x)) + 1, static_cast<int>(std::ceil(b.y)) + 1},
                                      bounds);
    if (!Empty(box)) boxes.push_back(box);
  }
  return CutApart(boxes);
}

}  // namespace engine
