#include "engine/render/damaged_pixels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/join_meeting.h"

namespace engine {
namespace {

bool Empty(const PixelBox& box) { return box.x0 >= box.x1 || box.y0 >= box.y1; }

bool Overlap(const PixelBox& a, const PixelBox& b) { return !Empty(Intersection(a, b)); }

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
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
  // A joined box may reach a third one, so this goes on until none overlap.
  JoinMeeting(boxes, Overlap, Union);
  return boxes;
}

}  // namespace engine
