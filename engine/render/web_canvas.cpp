#include "engine/render/web_canvas.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {
namespace {

// clang-format off
EM_JS(int, AskTurn, (), { return Module.turn(); });

// Puts `count` pictures from `pixels` (the canvas's bytes, each picture's
// rows one after another) on the canvas, made `across` by `down` first;
// `boxes` are the canvas's rectangles, x, y, width, height each.
EM_JS(void, PutPictures, (const uint8_t* pixels, int across, int down, const int* boxes, int count), {
  const canvas = Module.canvas;
  if (canvas.width !== across || canvas.height !== down) {
    canvas.width = across;
    canvas.height = down;
  }
  const page = Module.canvasPage || (Module.canvasPage = {});
  if (!page.context) page.context = canvas.getContext("2d", {alpha: false});
  let at = pixels;
  for (let b = 0; b < count; ++b) {
    const x = HEAP32[(boxes >> 2) + 4 * b], y = HEAP32[(boxes >> 2) + 4 * b + 1];
    const w = HEAP32[(boxes >> 2) + 4 * b + 2], h = HEAP32[(boxes >> 2) + 4 * b + 3];
    page.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, 4 * w * h), w, h), x, y);
    at += 4 * w * h;
  }
});
// clang-format on

/// An ARGB word as the canvas's bytes (red first) read as a little-endian
/// word, always opaque.
uint32_t CanvasWord(uint32_t v) { return 0xff000000u | (v & 0xffu) << 16 | (v & 0xff00u) | (v >> 16 & 0xffu); }

}  // namespace

int CanvasTurn() { return AskTurn(); }

void ShowOnCanvas(const std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelBox>& areas) {
  // The pictures are made here, where the conversion runs at the program's
  // speed; the page only puts them (the canvas's words one after another).
  static std::vector<uint32_t> pictures;
  static std::vector<int> boxes;
  static int lastTurn = 0;
  const int turn = width < height ? CanvasTurn() : 0;
  const int across = turn ? height : width, down = turn ? width : height;
  // The phone turned the other way keeps the canvas's size: all of it goes again.
  const std::vector<PixelBox> whole{{0, 0, width, height}};
  const std::vector<PixelBox>& put = turn != lastTurn ? whole : areas;
  lastTurn = turn;
  size_t words = 0;
  for (const PixelBox& box : put)
    words += static_cast<size_t>(std::max(0, box.x1 - box.x0) * std::max(0, box.y1 - box.y0));
  pictures.resize(words);
  uint32_t* out = pictures.data();
  boxes.clear();
  for (const PixelBox& box : put) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (w <= 0 || h <= 0) continue;
    if (turn == 0) {
      boxes.insert(boxes.end(), {box.x0, box.y0, w, h});
      for (int y = box.y0; y < box.y1; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = box.x0; x < box.x1; ++x) *out++ = CanvasWord(row[x]);
      }
      continue;
    }
    // Turned clockwise the frame's (x, y) is the canvas's (height - 1 - y, x),
    // the other way (y, width - 1 - x): the canvas's rows are the frame's columns.
    boxes.insert(boxes.end(), {turn > 0 ? height - box.y1 : box.y0, turn > 0 ? box.x0 : width - box.x1, h, w});
    for (int row = 0; row < w; ++row) {
      const int x = turn > 0 ? box.x0 + row : box.x1 - 1 - row;
      for (int column = 0; column < h; ++column) {
        const int y = turn > 0 ? box.y1 - 1 - column : box.y0 + column;
        *out++ = CanvasWord(pixels[static_cast<size_t>(y) * width + x]);
      }
    }
  }
  PutPictures(reinterpret_cast<const uint8_t*>(pictures.data()), across, down, boxes.data(),
              static_cast<int>(boxes.size() / 4));
}

}  // namespace engine
