// Draws frames in a resizable SDL window through the SDL renderer with
// vsync: textures go to the GPU on first use, packed into a few atlas
// pages, quads are drawn as geometry batched by page and clip rectangle,
// and the view is stretched or letterboxed to the window. Frames are drawn
// into a kept picture of the window's size, so a frame may redraw only what
// changed, and copied to the window to be shown. Pictures that can be
// decoded again leave memory once on the GPU, and big ones out of every
// frame for a while leave the GPU too. On a machine without a graphics card
// the GL driver would rasterise in software at great cost: there the
// engine's own software renderer draws the damage at the window's size and
// only the damaged window pixels are sent to the display. Also maps window points to view
// points for input.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/render_backend.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/view_fit.h"

namespace engine {

class SoftwareBackend;

/// Who draws a window's frames: the SDL renderer (the GPU), or the engine's
/// software renderer into the window's surface; automatically the software
/// one on a machine with no graphics card, unless $SDL_RENDER_DRIVER names a renderer.
enum class WindowDrawing { Automatic, Renderer, Surface };

struct WindowOptions {
  std::string title = "ToyPhone";
  int width = 0, height = 0;  // 0: 9:16 at most of the desktop's height
  bool fullscreen = false;    // over the whole desktop
  FitMode fit = FitMode::Stretch;
  WindowDrawing drawing = WindowDrawing::Automatic;
};

class SdlBackend : public RenderBackend {
 public:
  /// Opens the window (starting SDL's video when needed); nullptr with a
  /// log line when there is no display or no renderer.
  static std::unique_ptr<SdlBackend> Open(const WindowOptions& options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void BeginFrame() override;
  bool KeepsPicture() const override;
  /// Keeps the bars around a letterboxed view as the last whole frame left them.
  void BeginPartialFrame(const std::vector<ClipRect>& damage) override;
  /// A whole frame's first clear (the backmost camera's background, the
  /// scene's backdrop colour) also fills the bars around a letterboxed view;
  /// in the browser each bar then takes the mean colour of the view's edge
  /// beside it (SoftwareBackend::SetBarsFollowView).
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  /// Presents; with vsync on this waits for the display instead of spinning.
  void EndFrame() override;
  /// The kept picture or the window's can't be trusted (the GPU lost it,
  /// the window was uncovered): the next frame is drawn and shown whole.
  void PictureLost() { _pictureKept = false; }
  /// Whether frames are drawn by the software renderer into the window's surface.
  bool DrawsOnSurface() const { return _software != nullptr; }

  FitMode GetFitMode() const { return _fitMode; }
  void SetFitMode(FitMode mode) { _fitMode = mode; }
  /// A point in window coordinates (as SDL's mouse events give them) in
  /// view pixels; on the letterbox bars it falls outside the view. In the
  /// browser a turned canvas (web_canvas.h) turns the points with it.
  Vector2 WindowToView(Vector2 window) const;
  /// Where a view point lies in window coordinates: WindowToView's inverse.
  Vector2 ViewToWindow(Vector2 view) const;
  /// Whether presenting waits for the display (the software fallback may not).
  bool Vsync() const;
  SDL_Window* Window() const { return _window; }
  /// Draw calls of the frame so far: one per run of quads on one page under
  /// one clip, in each area the frame redraws.
  int FrameDrawCalls() const { return _drawCalls; }
  /// The pictures with a texture of their own now on the GPU.
  int OwnTextures() const { return static_cast<int>(_own.size()); }
  /// Drawn frames after which a picture with a texture of its own that was
  /// in none of them leaves the GPU (a panel slid away, the cover faded).
  static constexpr uint64_t kUnusedFrames = 120;

  /// The side of an atlas page in pixels (2048, what every phone's GPU
  /// takes, or less when the renderer says it can't). A picture whose side
  /// with its border exceeds half of it (a backdrop) gets a texture of its
  /// own: packed, it would leave most of a page's rows beside it empty.
  int PageSize() const { return _pageSize; }

 private:
  /// Where a texture's pixels lie on the GPU: a page and the area on it.
  struct Placed;
  struct Page;

  /// Without a renderer, frames are drawn on the window's surface.
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, FitMode fit, bool ownsVideo);
  /// Fits the software renderer's surface to the window's.
  void FitSurface();
  /// Shows what the software renderer drew in the window: the frame's areas.
  void PresentSurface();
  /// The texture's place on the GPU, uploading it on first use; nullptr
  /// (with a warning) when it can't go there.
  const Placed* Upload(Texture& texture);
  /// A page with room for a `width` by `height` area and the area's corner;
  /// makes a new page when none has room.
  std::shared_ptr<Page> PageFor(int width, int height, PagePoint& at);
  /// A new texture of `width` by `height`, an atlas page to pack or one
  /// picture's own; nullptr when the renderer refuses.
  std::shared_ptr<Page> MakePage(int width, int height, bool atlas);
  /// Sets the frame's fit and draws into the kept picture, made again at the
  /// window's size when that changed.
  void StartFrame();
  /// Draws the quads that reach into `_area`.
  void DrawArea(const DrawList& list);
  void Flush(SDL_Texture* texture);
  /// Cuts what is drawn next to the clip within the view and the area being
  /// drawn (the whole view for none).
  void SetClip(const std::optional<ClipRect>& clip);
  /// Takes pictures of their own that no frame used for kUnusedFrames off the GPU.
  void ReleaseUnused();

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  FitMode _fitMode;
  bool _ownsVideo;
  /// Lives as long as the renderer: GPU copies made by it check it before use and release.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  ViewFit _fit;                   // of the current frame, in output pixels
  std::optional<ClipRect> _clip;  // of the renderer now; none: the view
  bool _clipEmpty = false;        // the clip leaves nothing of the view: draw nothing
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  int _pageSize;
  /// The pages packed so far; each lives while a texture on it does.
  std::vector<std::weak_ptr<Page>> _pages;
  /// The pictures with a texture of their own, for ReleaseUnused.
  std::vector<std::weak_ptr<Placed>> _own;
  int _drawCalls = 0;
  bool _barsFilled = false;         // this frame's bars have their colour
  uint64_t _frame = 0;              // frames drawn
  SDL_Texture* _picture = nullptr;  // the kept picture, when the renderer can draw into a texture
  int _pictureWidth = 0, _pictureHeight = 0;
  bool _pictureKept = false;                   // it holds the last frame
  std::vector<SDL_Rect> _areas;                // what the frame redraws, in output pixels
  SDL_Rect _area{0, 0, 0, 0};                  // the one being drawn
  std::unique_ptr<SoftwareBackend> _software;  // drawing on the window's surface
};

}  // namespace engine
