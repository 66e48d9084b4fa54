#include "engine/render/web_canvas.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(void, PutAreas, (const uint32_t* pixels, int width, int height, const int* boxes, int count), {
  const canvas = Module.canvas;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const page = Module.canvasPage || (Module.canvasPage = {});
  if (!page.context) page.context = canvas.getContext("2d", {alpha: false});
  if (!page.image || page.image.width !== width || page.image.height !== height) {
    page.image = page.context.createImageData(width, height);
    page.words = new Uint32Array(page.image.data.buffer);
  }
  const from = HEAPU32, to = page.words, first = pixels >> 2;
  for (let b = 0; b < count; ++b) {
    const x0 = HEAP32[(boxes >> 2) + 4 * b], y0 = HEAP32[(boxes >> 2) + 4 * b + 1];
    const x1 = HEAP32[(boxes >> 2) + 4 * b + 2], y1 = HEAP32[(boxes >> 2) + 4 * b + 3];
    for (let y = y0; y < y1; ++y) {
      // ARGB words to the canvas's bytes, red first, always opaque.
      for (let i = y * width + x0, end = y * width + x1; i < end; ++i) {
        const v = from[first + i];
        to[i] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >>> 16) & 0xff);
      }
    }
    page.context.putImageData(page.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
});
// clang-format on

}  // namespace

void ShowOnCanvas(const std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelBox>& areas) {
  static_assert(sizeof(PixelBox) == 4 * sizeof(int), "the page reads the boxes as four ints each");
  PutAreas(pixels.data(), width, height, reinterpret_cast<const int*>(areas.data()), static_cast<int>(areas.size()));
}

}  // namespace engine
