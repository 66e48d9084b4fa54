/*
 * Computes the scale and offset that place the view in a window.
 */
#include "engine/render/view_fit.h"

#include <algorithm>

#include "engine/core/input.h"

namespace engine {

ViewFit ViewFit::For(FitMode mode, int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  Vector2 stretch{windowWidth / kViewWidth, windowHeight / kViewHeight};
  if (mode == FitMode::Stretch) return {{0, 0}, stretch};
  // The smaller ratio fits both ways: a 1440 x 1280 window gives min(2, 1) = 1 and side bars 360
  // wide.
  float s = std::min(stretch.x, stretch.y);
  return {{(windowWidth - kViewWidth * s) / 2, (windowHeight - kViewHeight * s) / 2}, {s, s}};
}

}  // namespace engine
