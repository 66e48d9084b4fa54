// What draws a frame: the software surface of headless runs or the SDL
// window. The render system hands it sorted quads already in view pixels
// (720 x 1280, (0, 0) top left), so a backend only rasterises.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Starts a frame with the whole view (and any bars around it) black.
  virtual void BeginFrame() = 0;
  /// Whether the picture of the last frame is kept, so that the next one may
  /// be drawn in part (BeginPartialFrame) or not at all. False once the
  /// picture is lost (a new window size, a lost GPU), until a whole frame.
  virtual bool KeepsPicture() const { return false; }
  /// Starts a frame that changes only `damage` (view pixels; each black, as
  /// BeginFrame leaves it), keeping every other pixel of the last frame:
  /// what follows is drawn there alone. Only while KeepsPicture().
  virtual void BeginPartialFrame(const std::vector<ClipRect>& damage) {
    (void)damage;
    BeginFrame();
  }
  /// Fills the view with `color` (a camera's background), alpha included.
  virtual void Clear(Color color) = 0;
  /// Draws the quads in list order; their corners are view pixels.
  virtual void Draw(const DrawList& list) = 0;
  /// Shows the frame (the SDL window presents, waiting for vsync).
  virtual void EndFrame() = 0;
};

}  // namespace engine
