// How the 720 x 1280 view lands in a window of any shape: stretched over the
// whole window, or letterboxed to keep 9:16 with bars around it. Maps window
// points to view points for input and back for drawing.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

enum class FitMode { Stretch, Letterbox };

template <>
struct EnumTraits<FitMode> {
  static constexpr std::string_view names[] = {"Stretch", "Letterbox"};
};

struct ViewFit {
  Vector2 offset;       // where the view's top-left corner lies in the window
  Vector2 scale{1, 1};  // window pixels per view pixel

  /// The fit of the view in a window of the given size in pixels; a window
  /// without area gives the identity.
  static ViewFit For(FitMode mode, int windowWidth, int windowHeight);

  Vector2 ViewToWindow(Vector2 view) const { return {offset.x + view.x * scale.x, offset.y + view.y * scale.y}; }
  /// A window point in view pixels; points on the bars fall outside 0..720, 0..1280.
  Vector2 WindowToView(Vector2 window) const {
    return {(window.x - offset.x) / scale.x, (window.y - offset.y) / scale.y};
  }
};

}  // namespace engine
