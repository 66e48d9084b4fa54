// The browser's window for frames drawn in software: the page's canvas with
// a 2D context, which takes only the areas that changed. A WebGL canvas
// costs the browser the whole canvas at every changed frame (composited,
// and read back where it has no GPU), however little moved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/software_backend.h"

namespace engine {

/// The quarter turn the page gives the frame on its canvas: 1 clockwise, -1
/// the other way, 0 none. A phone held sideways whose screen can't be locked
/// upright (web/pre.js) has the phone turned with its top towards the
/// device's top, its buttons 1.8 times as big as between bars at the short
/// side's height.
int CanvasTurn();

/// Puts `areas` of the frame in `pixels` (ARGB8888, `width` by `height`, rows
/// top to bottom) on the page's canvas, made that size first when it isn't;
/// turned (CanvasTurn) when the frame is upright.
/// Browser build only.
void ShowOnCanvas(const std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelBox>& areas);

}  // namespace engine
