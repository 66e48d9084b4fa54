// What changed on screen from one frame to the next, for a window that
// keeps its picture: the places where the new frame's quads differ from the
// shown frame's (a sprite that moved leaves its old place and takes a new
// one; one that faded or was re-skinned changes where it is), merged into a
// few rectangles fitted to what changed: one round each moving thing, not
// one round all of them. Nothing changed: nothing needs drawing.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// One step of a frame: a camera's clear (or none) and the quads drawn
/// after it, in drawing order, their corners in view pixels.
struct FramePass {
  std::optional<Color> clear;
  DrawList list;
};

/// The most rectangles a frame's damage is merged into.
constexpr size_t kMaxDamageAreas = 8;

/// The areas of the view (view pixels) where `next` may look different
/// from `shown`, at most kMaxDamageAreas; two may overlap (DamagedPixels
/// cuts the pixels apart); empty when it looks the same;
/// nullopt when anywhere may (the passes or their clears differ, or quads
/// that both frames draw come in another order) or when the areas cover
/// over half the view, which is drawn quicker whole. Quads that change no pixel
/// (see Shows) count for nothing.
std::optional<std::vector<ClipRect>> Damage(const std::vector<FramePass>& shown, const std::vector<FramePass>& next);

}  // namespace engine
