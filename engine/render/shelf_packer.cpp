#include "engine/render/shelf_packer.h"

namespace engine {

ShelfPacker::ShelfPacker(int size) : _size(size) {}

std::optional<PagePoint> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > _size || height > _size) return std::nullopt;
  // The shelf that wastes the fewest rows on it.
  Shelf* best = nullptr;
  for (Shelf& shelf : _shelves) {
    if (shelf.height >= height && _size - shelf.used >= width && (!best || shelf.height < best->height)) best = &shelf;
  }
  // A shelf over twice as tall would waste more than it keeps; a new one
  // serves better while the page has rows for it.
  const bool roomBelow = _size - _top >= height;
  if (!best || (best->height > 2 * height && roomBelow)) {
    if (!roomBelow) return std::nullopt;
    _shelves.push_back({_top, height, 0});
    _top += height;
    best = &_shelves.back();
  }
  PagePoint at{best->used, best->y};
  best->used += width;
  return at;
}

}  // namespace engine
