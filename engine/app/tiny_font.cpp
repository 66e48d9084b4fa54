/*
 * Draws short texts into a new texture from glyphs written out as rows of dots and hashes.
 * DrawTinyText sizes the texture from the number of characters, then goes over the text twice,
 * first for the shadow and then for the ink, looking each character up with FindGlyph. Each font
 * pixel becomes a square of `scale` by `scale` texels.
 */
#include "engine/app/tiny_font.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 9;  // two rows above the small letters, two below the line
// One empty column between letters. A letter's shadow, shifted one to the right, falls into it and
// so never reaches the next letter's cell.
constexpr int kAdvance = kGlyphWidth + 1;
// Both are opaque, and their colour bytes are equal, so the order of the channels makes no
// difference. Texels that neither touches stay 0, which is clear.
constexpr uint32_t kInk = 0xFFFFFFFF;
constexpr uint32_t kShadow = 0xFF202020;

// Each row must hold exactly kGlyphWidth characters: the drawing loop indexes them without a
// check.
struct Glyph {
  char character;
  std::array<std::string_view, kGlyphHeight> rows;
};

// Upper and lower case are separate entries. A note that uses a new letter needs a new row here,
// or that letter stays blank.
constexpr Glyph kGlyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", ".....", "....."}},
    {'3', {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###.", ".....", "....."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####", ".....", "....."}},
    {'c', {".....", ".....", ".####", "#....", "#....", "#....", ".####", ".....", "....."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#..##", ".##.#", ".....", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", ".....", "....."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", ".....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
    {'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##.", ".....", "....."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", ".....", "....."}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
};

// Nullptr for a character the font lacks. A plain search is enough for a table this small.
const Glyph* FindGlyph(char c) {
  auto found = std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [c](const Glyph& g) { return g.character == c; });
  return found == std::end(kGlyphs) ? nullptr : found;
}

}  // namespace

std::shared_ptr<Texture> DrawTinyText(std::string_view text, int scale) {
  // A scale of 0 or less is drawn as 1, so the texture always has some size, even for an empty
  // text.
  scale = std::max(scale, 1);
  auto texture = std::make_shared<Texture>();
  texture->name = "tiny text";
  // One font pixel more each way leaves room for the shadow.
  texture->width = (static_cast<int>(text.size()) * kAdvance + 1) * scale;
  // "hold Esc" at scale 4 gives (8 * 6 + 1) * 4 = 196 texels across and (9 + 1) * 4 = 40 down.
  texture->height = (kGlyphHeight + 1) * scale;
  texture->pixels.assign(static_cast<size_t>(texture->width) * texture->height, 0);
  // Has no bounds check. The furthest font pixel it is given is the last letter's fifth column
  // plus the shadow's shift, 6n - 1 for n characters, inside the width of 6n + 1; the lowest is
  // row 8 + 1 = 9 of 10.
  auto fill = [&](int fontX, int fontY, uint32_t colour) {
    for (int y = fontY * scale; y < (fontY + 1) * scale; ++y) {
      for (int x = fontX * scale; x < (fontX + 1) * scale; ++x) texture->pixels[y * texture->width + x] = colour;
    }
  };
  // Ink written second overwrites the shadow where a letter's own strokes overlap it.
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;  // the shadow first, under the ink
    for (size_t i = 0; i < text.size(); ++i) {
      const Glyph* glyph = FindGlyph(text[i]);
      if (!glyph) {
        // Warned about in the first pass only, so that a missing letter gives one log line and not
        // two.
        if (pass == 0) Log::Warning(std::string("tiny font: no letter '") + text[i] + "'");
        continue;
      }
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
          if (glyph->rows[row][column] == '#') {
            // The place comes from the index in the text, so a skipped character still leaves its
            // gap.
            fill(static_cast<int>(i) * kAdvance + column + shift, row + shift, pass == 0 ? kShadow : kInk);
          }
        }
      }
    }
  }
  return texture;
}

}  // namespace engine
