#include "engine/render/sdl_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace engine {
namespace {

/// A texture's GPU copy, tied to the renderer that made it.
struct GpuTexture {
  SDL_Texture* texture;
  std::weak_ptr<int> owner;
};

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

}  // namespace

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
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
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
    : _window(window), _renderer(renderer), _fitMode(fit), _ownsVideo(ownsVideo) {}

SdlBackend::~SdlBackend() {
  _alive.reset();  // the renderer frees its textures; copies still held must not
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::BeginFrame() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  _fit = ViewFit::For(_fitMode, width, height);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  SetClip(std::nullopt);
}

void SdlBackend::Clear(Color color) {
  SDL_Rect view = ViewRect(_fit);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderFillRect(_renderer, &view);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Draw(const DrawList& list) {
  SDL_Texture* batch = nullptr;
  for (const DrawQuad& quad : list.quads) {
    // A clear quad leaves the picture as it is; without a graphics card
    // its pixels would still be blended one by one.
    if (Byte(quad.color.a) == 0) continue;
    SDL_Texture* texture = quad.texture ? Upload(*quad.texture) : nullptr;
    if (quad.texture && !texture) continue;
    if (texture != batch || quad.clip != _clip) Flush(batch);
    if (quad.clip != _clip) SetClip(quad.clip);
    batch = texture;
    if (_clipEmpty) continue;
    int first = static_cast<int>(_vertices.size());
    SDL_Color color{Byte(quad.color.r), Byte(quad.color.g), Byte(quad.color.b), Byte(quad.color.a)};
    for (int i = 0; i < 4; ++i) {
      Vector2 at = _fit.ViewToWindow(quad.corners[i]);
      _vertices.push_back({{at.x, at.y}, color, {quad.uvs[i].x, quad.uvs[i].y}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
  }
  Flush(batch);
  if (_clip) SetClip(std::nullopt);  // a clear after this must reach the whole view
}

void SdlBackend::SetClip(const std::optional<ClipRect>& clip) {
  _clip = clip;
  SDL_Rect view = ViewRect(_fit);
  SDL_Rect cut = view;
  _clipEmpty = false;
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
  _vertices.clear();
  _indices.clear();
}

void SdlBackend::EndFrame() { SDL_RenderPresent(_renderer); }

SDL_Texture* SdlBackend::Upload(Texture& texture) {
  if (auto* gpu = static_cast<GpuTexture*>(texture.gpu.get()); gpu && gpu->owner.lock() == _alive) return gpu->texture;
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() < static_cast<size_t>(texture.width) * texture.height) {
    return nullptr;
  }
  SDL_Texture* made =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
  if (!made) {
    Log::Warning("could not upload the picture " + texture.name + ": " + SDL_GetError());
    texture.gpu = nullptr;
    return nullptr;
  }
  SDL_UpdateTexture(made, nullptr, texture.pixels.data(), texture.width * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  texture.gpu = std::shared_ptr<void>(new GpuTexture{made, _alive}, [](void* p) {
    auto* gpu = static_cast<GpuTexture*>(p);
    if (!gpu->owner.expired()) SDL_DestroyTexture(gpu->texture);
    delete gpu;
  });
  return made;
}

Vector2 SdlBackend::WindowToView(Vector2 window) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  return ViewFit::For(_fitMode, width, height).WindowToView(window);
}

bool SdlBackend::Vsync() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace engine
