// A tiny built-in bitmap font for the program's own notes on screen (the
// toddler lock's note, when the game names no picture of its own), so they
// need no font file or build step. It holds only the letters those notes use.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

/// The text in white letters with a dark shadow on a clear ground, each
/// font pixel `scale` texels wide; a character the font lacks is left blank
/// (with a log line).
std::shared_ptr<Texture> DrawTinyText(std::string_view text, int scale);

}  // namespace engine
