// Draws frames into a 720 x 1280 RGBA surface in memory, for headless runs,
// screenshots and pixel tests. Quads are filled row span by row span with
// an affine texture mapping (exact for the parallelograms renderers make),
// sampled nearest or bilinear, blended by alpha, and cut to the quad's clip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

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
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  void EndFrame() override {}

  Sampling GetSampling() const { return _sampling; }
  void SetSampling(Sampling sampling) { _sampling = sampling; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  /// The pixel at (x, y) from the top left as 0xAARRGGBB; 0 outside the surface.
  uint32_t Pixel(int x, int y) const;
  const std::vector<uint32_t>& Pixels() const { return _pixels; }
  /// Writes the surface as a PNG file; false with a log line when it can't.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  struct TextureNotes;

  void DrawQuad(const engine::DrawQuad& quad);
  /// The texture made ready for bilinear sampling; made on first use, which
  /// assumes that the texture's pixels no longer change.
  const span::BilinearTexture& BilinearFor(const std::shared_ptr<Texture>& texture);

  int _width, _height;
  std::vector<uint32_t> _pixels;
  Sampling _sampling = Sampling::Bilinear;
  // What is worked out once per texture, by address; the entries of
  // textures gone are dropped as each frame begins.
  std::unordered_map<const Texture*, std::unique_ptr<TextureNotes>> _notes;
};

}  // namespace engine
