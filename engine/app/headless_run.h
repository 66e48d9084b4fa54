// The headless frame loop: fixed 1/60 s frames as fast as the machine goes,
// the script's actions fed into the frames at their game times through the
// real input path, screenshots saved after the frames at their times, and
// the audio journal written at the end. Nothing reads the wall clock, so
// the same options give the same run on any machine. With --kept-picture
// the software surface draws as a window's does: it keeps its picture, and
// only the frames the frame pacing would start (game time as its clock) are
// drawn, each in its damage alone; the game still steps 1/60 s frames, so
// a screenshot shows the very moment an ordinary run's does, drawn whole.
#pragma once

#include <functional>
#include <string>

#include "engine/app/game_description.h"
#include "engine/app/options.h"
#include "engine/core/engine.h"
#include "engine/render/software_backend.h"

namespace engine {

/// Runs until --seconds of game time have passed (10 s, or just past the
/// last scripted action or screenshot, when not given) or the game quits;
/// with --monkey, until the monkey has played on the game's targets (or
/// --seconds end it first), checking the game's invariants after every frame.
/// Returns the exit status: 0, 2 for an unreadable script or unwritable
/// output, 3 when a scripted tap finds nothing to tap, 4 when an invariant
/// broke in a monkey run.
int RunHeadless(Engine& engine, SoftwareBackend& surface, const AppOptions& options, const GameDescription& game = {});

}  // namespace engine
