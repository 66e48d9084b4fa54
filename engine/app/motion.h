// What tells the frame pacer that a reaction still plays. A press sets
// going things that end: a tune or a voice, tweens, particles, falling and
// bouncing bodies. What moves while nobody plays loops for ever (a
// character's breathing, a button's endless pulse, drifting clouds, a
// level's looping music) and counts for nothing, so a game left alone
// still rests.
#pragma once

#include "engine/core/engine.h"

namespace engine {

/// Whether `engine` plays a clip that ends (a one-shot, or a source that
/// doesn't loop), runs a tween that ends, has particles emitting or alive,
/// or has a dynamic body awake.
bool ReactionPlays(const Engine& engine);

}  // namespace engine
