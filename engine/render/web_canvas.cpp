#include "engine/render/web_canvas.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(int, AskTurn, (), { return Module.turn(); });

EM_JS(void, PutAreas, (const uint32_t* pixels, int width, int height, const int* boxes, int count), {
  const canvas = Module.canvas;
  const turn = width < height ? Module.turn() : 0;
  const across = turn ? height : width, down = turn ? width : height;
  if (canvas.width !== across || canvas.height !== down) {
    canvas.width = across;
    canvas.height = down;
  }
  const page = Module.canvasPage || (Module.canvasPage = {});
  if (!page.context) page.context = canvas.getContext("2d", {alpha: false});
  if (!page.image || page.image.width !== across || page.image.height !== down) {
    page.image = page.context.createImageData(across, down);
    page.words = new Uint32Array(page.image.data.buffer);
  }
  // The phone turned the other way keeps the canvas's size: all of it goes again.
  const whole = page.turn !== turn;
  page.turn = turn;
  // The frame's pixel (x, y) is the canvas's word start + x * stepX + y * stepY:
  // turned clockwise (height - 1 - y, x), the other way (y, width - 1 - x).
  const start = turn > 0 ? height - 1 : turn < 0 ? (width - 1) * across : 0;
  const stepX = turn > 0 ? across : turn < 0 ? -across : 1, stepY = turn > 0 ? -1 : turn < 0 ? 1 : width;
  const from = HEAPU32, to = page.words, first = pixels >> 2;
  for (let b = 0; b < (whole ? 1 : count); ++b) {
    const x0 = whole ? 0 : HEAP32[(boxes >> 2) + 4 * b], y0 = whole ? 0 : HEAP32[(boxes >> 2) + 4 * b + 1];
    const x1 = whole ? width : HEAP32[(boxes >> 2) + 4 * b + 2], y1 = whole ? height : HEAP32[(boxes >> 2) + 4 * b + 3];
    for (let y = y0; y < y1; ++y) {
      // ARGB words to the canvas's bytes, red first, always opaque.
      for (let x = x0, i = y * width + x0; x < x1; ++x, ++i) {
        const v = from[first + i];
        to[start + x * stepX + y * stepY] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >>> 16) & 0xff);
      }
    }
    if (turn > 0) page.context.putImageData(page.image, 0, 0, height - y1, x0, y1 - y0, x1 - x0);
    else if (turn < 0) page.context.putImageData(page.image, 0, 0, y0, width - x1, y1 - y0, x1 - x0);
    else page.context.putImageData(page.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
});
// clang-format on

}  // namespace

int CanvasTurn() { return AskTurn(); }

void ShowOnCanvas(const std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelBox>& areas) {
  static_assert(sizeof(PixelBox) == 4 * sizeof(int), "the page reads the boxes as four ints each");
  PutAreas(pixels.data(), width, height, reinterpret_cast<const int*>(areas.data()), static_cast<int>(areas.size()));
}

}  // namespace engine
