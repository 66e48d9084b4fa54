// What draws a frame: the software surface of headless runs or the SDL
// window. The render system hands it sorted quads already in view pixels
// (720 x 1280, (0, 0) top left), so a backend only rasterises.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Starts a frame with the whole view (and any bars around it) black.
  virtual void BeginFrame() = 0;
  /// Fills the view with `color` (a camera's background), alpha included.
  virtual void Clear(Color color) = 0;
  /// Draws the quads in list order; their corners are view pixels.
  virtual void Draw(const DrawList& list) = 0;
  /// Shows the frame (the SDL window presents, waiting for vsync).
  virtual void EndFrame() = 0;
};

}  // namespace engine
