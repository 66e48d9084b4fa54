// Runs a game on the engine: sets the platform up from the command line,
// makes the engine with every subsystem, loads the first scene and steps
// frames, headless (fixed 1/60 s frames as fast as it can, scripted input,
// screenshots, audio log, deterministic) or in a window (real time, vsync).
#pragma once

#include <functional>
#include <string>

#include "engine/app/options.h"

namespace engine {

/// What the game adds to the engine.
struct GameDescription {
  std::function<void()> registerKinds;  // registers the game's component kinds
  std::string firstScene;               // the scene the program opens on
  std::vector<std::string> sortingLayers;  // back to front; empty: "Default" only
};

/// The whole program: parses argv and runs. Exit status 0 on a normal end
/// (the game's quit, the window closed, --seconds elapsed), 1 when no window
/// can be opened, 2 for a bad command line or an unreadable file, 3 when a
/// scripted tap finds no target.
int RunFromCommandLine(int argc, const char* const* argv, const GameDescription& game);

/// Runs with options already parsed.
int RunApplication(const AppOptions& options, const GameDescription& game);

}  // namespace engine
