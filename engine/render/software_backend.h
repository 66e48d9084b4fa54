// Draws frames into a 720 x 1280 RGBA surface in memory, for headless runs,
// screenshots and pixel tests, or into one of a window's size with the view
// fitted into it, for windows without a graphics card. Quads are filled row
// span by row span with an affine texture mapping (exact for the
// parallelograms renderers make), sampled nearest or bilinear, blended by
// alpha, and cut to the quad's clip. For a window it keeps its picture, so a
// frame may redraw only its damage, and lets the pixels of pictures no frame
// has drawn for a while go, to be decoded again when they come back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/damaged_pixels.h"
#include "engine/render/render_backend.h"
#include "engine/render/view_fit.h"

namespace engine::span {
class BilinearTexture;
}

namespace engine {

enum class Sampling { Nearest, Bilinear };

class SoftwareBackend : public RenderBackend {
 public:
  SoftwareBackend();
  ~SoftwareBackend() override;

  void BeginFrame() override;
  bool KeepsPicture() const override { return _keepsPictures && _pictureKept; }
  void BeginPartialFrame(const std::vector<ClipRect>& damage) override;
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  void EndFrame() override;

  /// Draws into a black surface of `width` x `height` pixels (a window's)
  /// with the view placed by `fit`; no picture is kept from before. Until
  /// then the surface is the 720 x 1280 view itself. With `target` (that
  /// many pixels, row after row, such as a window's own surface) it draws
  /// there, and the window's pixels need no copy; the caller keeps `target`
  /// until the next Resize.
  void Resize(int width, int height, const ViewFit& fit, uint32_t* target = nullptr);
  /// Where the surface's pixels are: its own memory or Resize's target.
  const uint32_t* Target() const { return _target; }
  const ViewFit& Fit() const { return _fit; }

  /// Whether frames may be drawn in part over the last one and pictures
  /// left out of frames let go (a window's); off for headless runs.
  void SetKeepsPictures(bool keeps) { _keepsPictures = keeps; }
  /// Whether the bars around a fitted view show, flat, the mean colour of
  /// the view's row or column beside each (the browser's): a backdrop then
  /// meets its bars without a seam, and what darkens the whole view (a
  /// dimmer) darkens the bars too. Off, a whole frame's first clear fills
  /// them and they stay so.
  void SetBarsFollowView(bool follow) { _barsFollowView = follow; }
  /// The surface pixels the last frame drew: the whole surface or its damage,
  /// and the bars that followed the view.
  const std::vector<PixelBox>& FrameAreas() const { return _areas; }
  /// Frames after which a picture drawn in none of them lets its pixels go,
  /// while SetKeepsPictures is on.
  static constexpr uint64_t kUnusedFrames = 120;

  Sampling GetSampling() const { return _sampling; }
  void SetSampling(Sampling sampling) { _sampling = sampling; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  /// The pixel at (x, y) from the top left as 0xAARRGGBB; 0 outside the surface.
  uint32_t Pixel(int x, int y) const;
  /// The surface's pixels while they are its own (no target given).
  const std::vector<uint32_t>& Pixels() const { return _pixels; }
  /// Writes the surface as a PNG file; false with a log line when it can't.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  struct TextureNotes;
  struct Resampled;

  void DrawQuad(const engine::DrawQuad& quad);
  /// Paints the clear that waits for the next quad, if one does.
  void MakePendingClear();
  /// Paints the frame's areas `argb`: inside the view, once the bars are filled.
  void PaintAreas(uint32_t argb);
  /// Whether the quad (surface pixels) is upright and draws every pixel
  /// of the frame's areas inside the view.
  bool CoversEveryArea(const engine::DrawQuad& quad) const;
  /// The quad in surface pixels, cut to the view, when the view is fitted into a window.
  engine::DrawQuad Placed(const engine::DrawQuad& quad) const;
  /// The texture made ready for bilinear sampling; made on first use, which
  /// assumes that the texture's pixels no longer change.
  const span::BilinearTexture& BilinearFor(const std::shared_ptr<Texture>& texture);

  /// Fills each bar whose edge of the view this frame changed with that
  /// edge's mean colour (SetBarsFollowView), adding it to the frame's areas.
  void FollowView();
  /// Lets go the pixels (and notes) of pictures no frame drew for kUnusedFrames.
  void ReleaseUnused();
  /// The kept samples of an upright quad with these corners (surface
  /// pixels), texture map (u's offset and slope across, v's down) and clip,
  /// met in this frame; new, and to be drawn as usual, unless it was met
  /// in the frame before.
  Resampled& ResampledFor(const std::shared_ptr<Texture>& texture, const std::array<Vector2, 4>& points,
                          const std::array<float, 4>& planes, const PixelBox& clip);

  int _width, _height;
  std::vector<uint32_t> _pixels;  // none while drawing into a target
  uint32_t* _target;              // _pixels' or the target's
  Sampling _sampling = Sampling::Bilinear;
  // What is worked out once per texture, by address; the entries of
  // textures gone are dropped as each frame begins.
  std::unordered_map<const Texture*, std::unique_ptr<TextureNotes>> _notes;
  ViewFit _fit;    // the identity, or a window's
  PixelBox _view;  // the surface pixels of the view
  bool _keepsPictures = false;
  bool _pictureKept = false;
  bool _barsFilled = false;  // this frame's first clear has reached the bars
  bool _barsFollowView = false;
  static constexpr int kBars = 4;  // above, below, left and right of the view
  std::array<uint32_t, kBars> _barColours{};
  bool _barsShown = false;             // the surface's bars show _barColours
  std::optional<Color> _pendingClear;  // a clear inside the view, not yet painted
  std::vector<PixelBox> _areas;        // what the frame draws
  uint64_t _frame = 0;
  struct Use {
    std::weak_ptr<Texture> texture;
    uint64_t frame;
  };
  std::unordered_map<const Texture*, Use> _lastUse;  // while keeping pictures
  // While keeping pictures, the samples of the upright scaled quads of the
  // last frame and this one, by their place: a window that fits the view
  // at another scale samples every picture between its texels, and most of
  // them are drawn again where they were, frame after frame.
  std::unordered_map<uint64_t, std::unique_ptr<Resampled>> _resampled;
};

}  // namespace engine
