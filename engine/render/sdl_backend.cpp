#include "engine/render/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/render/damaged_pixels.h"
#include "engine/render/software_backend.h"
#include "engine/render/web_canvas.h"

namespace engine {
namespace {

constexpr int kPageSize = 2048;
// Each packed picture's edge pixels are repeated once around it, so linear
// filtering at its edge reads them as it would a lone texture's, never a
// neighbour's.
constexpr int kBorder = 1;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

SDL_Rect ViewRect(const ViewFit& fit) {
  Vector2 a = fit.ViewToWindow({0, 0}), b = fit.ViewToWindow({kViewWidth, kViewHeight});
  return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
          static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
}

/// 9:16 at 85% of the usable desktop height, or a small window when the display can't say.
void DefaultSize(int& width, int& height) {
  SDL_Rect usable{0, 0, 0, 0};
  height = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? usable.h * 85 / 100 : 800;
  width = height * 9 / 16;
}

/// Whether drawing goes through the SDL renderer: asked for, or left to the
/// machine and it has a graphics card (on Linux a DRM render node; without
/// one, GL rasterises in software), or a renderer is named in $SDL_RENDER_DRIVER.
bool UsesRenderer(WindowDrawing drawing) {
  if (drawing != WindowDrawing::Automatic) return drawing == WindowDrawing::Renderer;
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_RENDER_DRIVER")) return true;
  std::error_code ignored;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ignored)) {
    if (node.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#elif defined(__EMSCRIPTEN__)
  return false;  // see web_canvas.h
#else
  return true;
#endif
}

/// The quarter turn the frame is shown with on the page's canvas (web_canvas.h).
int Turn() {
#ifdef __EMSCRIPTEN__
  return CanvasTurn();
#else
  return 0;
#endif
}

/// The size in pixels of what the software renderer draws for the window:
/// its surface's, or in the browser the canvas's device pixels (SDL's
/// surface there has the page's CSS pixels and is never shown), upright.
void SurfaceSize(SDL_Window* window, int& width, int& height) {
#ifdef __EMSCRIPTEN__
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (Turn()) std::swap(width, height);
#else
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  width = surface ? surface->w : 0;
  height = surface ? surface->h : 0;
#endif
}

/// Whether `surface` holds the software renderer's own layout (0xAARRGGBB,
/// or the same with its top byte unused), so its rows take the drawn ones as they are.
bool HoldsDrawnLayout(const SDL_Surface& surface) {
  const Uint32 layout = surface.format->format;
  return layout == SDL_PIXELFORMAT_ARGB8888 || layout == SDL_PIXELFORMAT_RGB888;
}

/// The pixels of the window's surface when the software renderer can draw
/// straight into them (`width` x `height`, ARGB8888's layout, rows one after
/// another, no lock: an X window's), so that they need no copy; else null.
uint32_t* DrawnSurface(SDL_Window* window, int width, int height) {
#ifdef __EMSCRIPTEN__
  (void)window, (void)width, (void)height;
  return nullptr;
#else
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->w != width || surface->h != height || SDL_MUSTLOCK(surface) || surface->pitch != width * 4 ||
      !surface->pixels) {
    return nullptr;
  }
  return HoldsDrawnLayout(*surface) ? static_cast<uint32_t*>(surface->pixels) : nullptr;
#endif
}

/// Whether `software` draws where DrawnSurface says it should: into `target`, or into its own memory when null.
bool DrawsInto(const SoftwareBackend& software, const uint32_t* target) {
  return software.Target() == (target ? target : software.Pixels().data());
}

/// The texture's pixels with its border around them, rows top to bottom.
std::vector<uint32_t> WithBorder(const Texture& texture) {
  const int width = texture.width + 2 * kBorder, height = texture.height + 2 * kBorder;
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const size_t source = static_cast<size_t>(std::clamp(y - kBorder, 0, texture.height - 1));
    const uint32_t* row = &texture.pixels[source * texture.width];
    uint32_t* to = &out[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) to[x] = row[std::clamp(x - kBorder, 0, texture.width - 1)];
  }
  return out;
}

}  // namespace

/// An atlas page, or a big picture's texture of its own; freed with the
/// last picture on it, unless the renderer (which frees it too) went first.
struct SdlBackend::Page {
  SDL_Texture* texture;
  std::weak_ptr<int> owner;
  int width, height;
  ShelfPacker packer;
  ~Page() {
    if (!owner.expired()) SDL_DestroyTexture(texture);
  }
};

struct SdlBackend::Placed {
  std::shared_ptr<Page> page;  // none once taken off the GPU
  Vector2 origin, size;        // the picture's own pixels on the page, in its texture coordinates
  uint64_t lastUsed = 0;       // the last frame drawn with it

  /// A texture coordinate of the picture on its page; kept inside the
  /// picture, as a lone texture clamps at its edge.
  Vector2 OnPage(Vector2 uv) const { return {origin.x + Clamp01(uv.x) * size.x, origin.y + Clamp01(uv.y) * size.y}; }
};

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options) {
  bool ownsVideo = !SDL_WasInit(SDL_INIT_VIDEO);
  if (ownsVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no display for the window: ") + SDL_GetError());
    return nullptr;
  }
  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) DefaultSize(width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  const bool surface = window && !UsesRenderer(options.drawing);
  // SDL would otherwise emulate the surface with a GL texture, the very thing avoided.
  if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (surface && SDL_GetWindowSurface(window)) {
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, nullptr, options.fit, ownsVideo));
  }
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!renderer) {
    Log::Error(std::string("could not open the window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, options.fit, ownsVideo));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, FitMode fit, bool ownsVideo)
    : _window(window), _renderer(renderer), _fitMode(fit), _ownsVideo(ownsVideo), _pageSize(kPageSize) {
  if (!renderer) {
    _software = std::make_unique<SoftwareBackend>();
    _software->SetKeepsPictures(true);
#ifdef __EMSCRIPTEN__
    // A phone's screen is seldom 9:16: the page's bars follow the view, the
    // settings' dimmer over them too.
    _software->SetBarsFollowView(true);
#endif
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
    _pageSize = std::min({kPageSize, info.max_texture_width, info.max_texture_height});
  }
}

SdlBackend::~SdlBackend() {
  _alive.reset();  // the renderer frees its textures; copies still held must not
  if (_picture) SDL_DestroyTexture(_picture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::StartFrame() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  _fit = ViewFit::For(_fitMode, width, height);
  SDL_RendererInfo info{};
  const bool targets = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
  if (targets && (!_picture || width != _pictureWidth || height != _pictureHeight)) {
    if (_picture) SDL_DestroyTexture(_picture);
    _picture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    _pictureWidth = width;
    _pictureHeight = height;
    _pictureKept = false;
    if (_picture) {
      SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(_picture, SDL_ScaleModeNearest);
    }
  }
  if (_picture) SDL_SetRenderTarget(_renderer, _picture);
  _drawCalls = 0;
  _barsFilled = false;
}

void SdlBackend::FitSurface() {
  int width = 0, height = 0;
  SurfaceSize(_window, width, height);
  const ViewFit fit = ViewFit::For(_fitMode, width, height);
  const ViewFit& drawn = _software->Fit();
  uint32_t* target = DrawnSurface(_window, width, height);
  if (width != _software->Width() || height != _software->Height() || fit.offset != drawn.offset ||
      fit.scale != drawn.scale || !DrawsInto(*_software, target)) {
    _software->Resize(width, height, fit, target);
  }
  _fit = fit;
}

void SdlBackend::BeginFrame() {
  if (_software) {
    FitSurface();
    return _software->BeginFrame();
  }
  StartFrame();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  _areas.assign(1, SDL_Rect{0, 0, _pictureWidth, _pictureHeight});
  if (!_picture) SDL_GetRendererOutputSize(_renderer, &_areas[0].w, &_areas[0].h);
  _area = _areas[0];
  SetClip(std::nullopt);
}

bool SdlBackend::KeepsPicture() const {
  int width = 0, height = 0;
  if (_software) {
    SurfaceSize(_window, width, height);
    const ViewFit fit = ViewFit::For(_fitMode, width, height);
    // A window's surface made anew (SDL makes one after a resize) holds nothing drawn.
    const uint32_t* target = DrawnSurface(_window, width, height);
    return _software->KeepsPicture() && _pictureKept && width == _software->Width() && height == _software->Height() &&
           fit.offset == _software->Fit().offset && fit.scale == _software->Fit().scale &&
           DrawsInto(*_software, target);
  }
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  return _picture && _pictureKept && width == _pictureWidth && height == _pictureHeight;
}

void SdlBackend::BeginPartialFrame(const std::vector<ClipRect>& damage) {
  if (_software) {
    if (!KeepsPicture()) return BeginFrame();
    return _software->BeginPartialFrame(damage);
  }
  StartFrame();
  if (!KeepsPicture()) return BeginFrame();
  _barsFilled = true;  // the damage lies inside the view
  const SDL_Rect view = ViewRect(_fit);
  _areas.clear();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  for (const PixelBox& box : DamagedPixels(damage, _fit, {view.x, view.y, view.x + view.w, view.y + view.h})) {
    const SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderSetClipRect(_renderer, &area);
    SDL_RenderFillRect(_renderer, &area);
    _areas.push_back(area);
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _area = _areas.empty() ? SDL_Rect{0, 0, 0, 0} : _areas[0];
  SetClip(std::nullopt);
}

void SdlBackend::Clear(Color color) {
  if (_software) return _software->Clear(color);
  const SDL_Rect view = ViewRect(_fit);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  for (const SDL_Rect& area : _areas) {
    // The first clear of a whole frame reaches the bars too.
    SDL_Rect cut = area;
    if (_barsFilled && !SDL_IntersectRect(&view, &area, &cut)) continue;
    SDL_RenderSetClipRect(_renderer, &cut);
    SDL_RenderFillRect(_renderer, &cut);
  }
  _barsFilled = true;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SetClip(std::nullopt);
}

void SdlBackend::Draw(const DrawList& list) {
  if (_software) return _software->Draw(list);
  // Everything in the frame stays on the GPU, drawn in this area or not.
  for (const DrawQuad& quad : list.quads) {
    if (auto* placed = quad.texture ? static_cast<Placed*>(quad.texture->gpu.get()) : nullptr; placed && Shows(quad)) {
      placed->lastUsed = _frame;
    }
  }
  for (const SDL_Rect& area : _areas) {
    _area = area;
    SetClip(std::nullopt);
    DrawArea(list);
  }
  if (_clip) SetClip(std::nullopt);  // a clear after this must reach the whole view
}

void SdlBackend::DrawArea(const DrawList& list) {
  SDL_Texture* batch = nullptr;
  for (const DrawQuad& quad : list.quads) {
    // A clear quad leaves the picture as it is, and one out of sight (a
    // panel of the carousel's strip beyond the display) adds nothing; both
    // would still cost a draw, and without a graphics card every pixel.
    if (!Shows(quad)) continue;
    const ClipRect covered = Covered(quad);
    const Vector2 low = _fit.ViewToWindow(covered.min), high = _fit.ViewToWindow(covered.max);
    if (high.x < static_cast<float>(_area.x) || low.x > static_cast<float>(_area.x + _area.w) ||
        high.y < static_cast<float>(_area.y) || low.y > static_cast<float>(_area.y + _area.h)) {
      continue;
    }
    const Placed* placed = quad.texture ? Upload(*quad.texture) : nullptr;
    if (quad.texture && !placed) continue;
    SDL_Texture* texture = placed ? placed->page->texture : nullptr;
    if (texture != batch || quad.clip != _clip) Flush(batch);
    if (quad.clip != _clip) SetClip(quad.clip);
    batch = texture;
    if (_clipEmpty) continue;
    int first = static_cast<int>(_vertices.size());
    SDL_Color color{Byte(quad.color.r), Byte(quad.color.g), Byte(quad.color.b), Byte(quad.color.a)};
    for (int i = 0; i < 4; ++i) {
      Vector2 at = _fit.ViewToWindow(quad.corners[i]);
      Vector2 uv = placed ? placed->OnPage(quad.uvs[i]) : quad.uvs[i];
      _vertices.push_back({{at.x, at.y}, color, {uv.x, uv.y}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
  }
  Flush(batch);
}

void SdlBackend::SetClip(const std::optional<ClipRect>& clip) {
  _clip = clip;
  SDL_Rect view;
  const SDL_Rect whole = ViewRect(_fit);
  _clipEmpty = !SDL_IntersectRect(&whole, &_area, &view);
  if (_clipEmpty) return;
  SDL_Rect cut = view;
  if (clip) {
    Vector2 a = _fit.ViewToWindow(clip->min), b = _fit.ViewToWindow(clip->max);
    // Window pixels whose centres lie inside, as the software surface counts them.
    auto edge = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f) - 0.5f)); };
    bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
    SDL_Rect wanted{0, 0, 0, 0};
    if (finite) wanted = {edge(a.x), edge(a.y), edge(b.x) - edge(a.x), edge(b.y) - edge(a.y)};
    // SDL would take an empty rectangle for none: such quads are skipped instead.
    _clipEmpty = !SDL_IntersectRect(&view, &wanted, &cut);
    if (_clipEmpty) return;
  }
  SDL_RenderSetClipRect(_renderer, &cut);
}

void SdlBackend::Flush(SDL_Texture* texture) {
  if (_vertices.empty()) return;
  SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
  ++_drawCalls;
  _vertices.clear();
  _indices.clear();
}

void SdlBackend::EndFrame() {
  if (_software) {
    _software->EndFrame();
    return PresentSurface();
  }
  if (_picture) {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _picture, nullptr, nullptr);
    _pictureKept = true;
  }
  SDL_RenderPresent(_renderer);
  ReleaseUnused();
  ++_frame;
}

void SdlBackend::PresentSurface() {
#ifdef __EMSCRIPTEN__
  ShowOnCanvas(_software->Pixels(), _software->Width(), _software->Height(), _software->FrameAreas());
  _pictureKept = true;
  return;
#endif
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  if (!surface || surface->w != _software->Width() || surface->h != _software->Height() ||
      surface->format->BytesPerPixel != 4) {
    return;
  }
  std::vector<SDL_Rect> shown;
  // An X window's surface holds the surface's own layout, its top byte
  // unused or opaque alpha: the frame was drawn into it (its copy took a
  // twelfth of the idle full screen's drawing), or its rows are copied as
  // they are, where SDL's conversion took a tenth.
  const bool drawnThere = _software->Target() == surface->pixels;
  const bool same = HoldsDrawnLayout(*surface);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (const PixelBox& box : _software->FrameAreas()) {
    const SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    if (area.w <= 0 || area.h <= 0) continue;
    shown.push_back(area);
    if (drawnThere) continue;
    const uint32_t* from = _software->Target() + static_cast<size_t>(box.y0) * _software->Width() + box.x0;
    uint8_t* to = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(box.y0) * surface->pitch +
                  static_cast<size_t>(box.x0) * 4;
    if (same) {
      for (int row = 0; row < area.h; ++row) {
        std::memcpy(to + static_cast<size_t>(row) * surface->pitch,
                    from + static_cast<size_t>(row) * _software->Width(), static_cast<size_t>(area.w) * 4);
      }
    } else {
      SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, from, _software->Width() * 4, surface->format->format,
                        to, surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(_window, shown.data(), static_cast<int>(shown.size()));
  _pictureKept = true;
}

void SdlBackend::ReleaseUnused() {
  std::erase_if(_own, [this](const std::weak_ptr<Placed>& weak) {
    std::shared_ptr<Placed> placed = weak.lock();
    if (!placed || !placed->page) return true;
    if (_frame - placed->lastUsed < kUnusedFrames) return false;
    placed->page.reset();
    return true;
  });
}

const SdlBackend::Placed* SdlBackend::Upload(Texture& texture) {
  if (auto* placed = static_cast<Placed*>(texture.gpu.get());
      placed && placed->page && placed->page->owner.lock() == _alive) {
    return placed;
  }
  texture.gpu = nullptr;
  if (!texture.HasPixels()) return nullptr;
  const int width = texture.width + 2 * kBorder, height = texture.height + 2 * kBorder;
  const bool packed = width <= _pageSize / 2 && height <= _pageSize / 2;
  PagePoint at;
  std::shared_ptr<Page> page = packed ? PageFor(width, height, at) : MakePage(texture.width, texture.height, false);
  if (!page) {
    Log::Warning("could not upload the picture " + texture.name + ": " + SDL_GetError());
    return nullptr;
  }
  const int border = packed ? kBorder : 0;
  const SDL_Rect area{at.x, at.y, texture.width + 2 * border, texture.height + 2 * border};
  if (packed) {
    SDL_UpdateTexture(page->texture, &area, WithBorder(texture).data(), area.w * 4);
  } else {
    SDL_UpdateTexture(page->texture, &area, texture.pixels.data(), area.w * 4);
  }
  const float pageWidth = static_cast<float>(page->width), pageHeight = static_cast<float>(page->height);
  auto placed = std::make_shared<Placed>(
      Placed{page,
             {static_cast<float>(at.x + border) / pageWidth, static_cast<float>(at.y + border) / pageHeight},
             {static_cast<float>(texture.width) / pageWidth, static_cast<float>(texture.height) / pageHeight},
             _frame});
  texture.gpu = placed;
  // The GPU holds the picture now; a lost GPU decodes it again.
  texture.ReleasePixels();
  if (!packed) _own.push_back(placed);
  return placed.get();
}

std::shared_ptr<SdlBackend::Page> SdlBackend::PageFor(int width, int height, PagePoint& at) {
  std::erase_if(_pages, [](const std::weak_ptr<Page>& page) { return page.expired(); });
  for (const auto& weak : _pages) {
    std::shared_ptr<Page> page = weak.lock();
    if (auto place = page->packer.Place(width, height)) {
      at = *place;
      return page;
    }
  }
  std::shared_ptr<Page> page = MakePage(_pageSize, _pageSize, true);
  if (!page) return nullptr;
  _pages.push_back(page);
  at = *page->packer.Place(width, height);
  return page;
}

std::shared_ptr<SdlBackend::Page> SdlBackend::MakePage(int width, int height, bool atlas) {
  SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  // A picture's own texture takes nothing more: its packer has no room.
  // NOLINTNEXTLINE(modernize-make-shared): Page is an aggregate whose copy would destroy the texture
  return std::shared_ptr<Page>(new Page{made, _alive, width, height, ShelfPacker(atlas ? width : 0)});
}

// Turned clockwise, the upright frame's top lies along the window's right
// edge: a window point (x, y) is the upright (y, window width - x); turned
// the other way, (window height - y, x).
Vector2 SdlBackend::WindowToView(Vector2 window) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  const int turn = Turn();
  if (!turn) return ViewFit::For(_fitMode, width, height).WindowToView(window);
  const Vector2 upright = turn > 0 ? Vector2{window.y, static_cast<float>(width) - window.x}
                                   : Vector2{static_cast<float>(height) - window.y, window.x};
  return ViewFit::For(_fitMode, height, width).WindowToView(upright);
}

Vector2 SdlBackend::ViewToWindow(Vector2 view) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  const int turn = Turn();
  if (!turn) return ViewFit::For(_fitMode, width, height).ViewToWindow(view);
  const Vector2 upright = ViewFit::For(_fitMode, height, width).ViewToWindow(view);
  return turn > 0 ? Vector2{static_cast<float>(width) - upright.y, upright.x}
                  : Vector2{upright.y, static_cast<float>(height) - upright.x};
}

bool SdlBackend::Vsync() const {
  if (_software) return false;
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace engine
