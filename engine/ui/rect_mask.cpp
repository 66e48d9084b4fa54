/*
 * Works out a mask's rectangle in view pixels and combines clips by overlap, so that masks can
 * nest while the canvas walks its tree.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<ClipRect> RectMask::ViewRect() const {
  RectTransform* layout = Object().GetComponent<RectTransform>();
  if (!layout || !layout->GetCanvas()) return std::nullopt;
  Rect view = layout->ScreenRect();
  return ClipRect{view.min, view.Max()};
}

void RectMask::Awake() {
  if (!Object().GetComponent<RectTransform>()) Log::Warning(Describe() + " has no rect transform; it masks nothing");
}

std::optional<ClipRect> Intersect(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
  if (!a) return b;
  if (!b) return a;
  // Clips that don't meet give a reversed one, which no point is inside: x from 0 to 100 and from
  // 200 to 300 leave min 200 and max 100.
  return ClipRect{{std::max(a->min.x, b->min.x), std::max(a->min.y, b->min.y)},
                  {std::min(a->max.x, b->max.x), std::min(a->max.y, b->max.y)}};
}

}  // namespace engine
