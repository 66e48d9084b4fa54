// The windowed frame loop: SDL's mouse, touch and key events become the
// engine's input in view coordinates, frames follow real time (a long
// stall counts as at most 0.1 s), and presenting waits for vsync, or a
// frame cap where there is none, so an idle game never spins a core.
#pragma once

#include "engine/app/options.h"
#include "engine/core/engine.h"
#include "engine/render/sdl_backend.h"

namespace engine {

/// Runs until the window is closed or the game quits; returns 0.
int RunWindowed(Engine& engine, SdlBackend& window, const AppOptions& options);

}  // namespace engine
