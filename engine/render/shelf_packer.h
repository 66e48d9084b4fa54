// Places rectangles on a square page in rows ("shelves"), as pictures are
// packed into the window's atlas textures: a rectangle goes on the
// lowest shelf it fits, and a new shelf opens under the last one when no
// shelf suits it. Nothing placed is ever moved or taken back.
#pragma once

#include <optional>
#include <vector>

namespace engine {

struct PagePoint {
  int x = 0, y = 0;
};

class ShelfPacker {
 public:
  /// A page of `size` by `size` pixels, empty.
  explicit ShelfPacker(int size);

  /// The top-left corner of a free `width` by `height` area, now taken;
  /// nullopt when the page has no room for it (or a side is not positive).
  std::optional<PagePoint> Place(int width, int height);

 private:
  struct Shelf {
    int y, height, used;
  };
  int _size;
  int _top = 0;  // the first row under the last shelf
  std::vector<Shelf> _shelves;
};

}  // namespace engine
