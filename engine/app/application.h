// Runs a game on the engine: sets the platform up from the command line,
// makes the engine with every subsystem, keyboard play and (when asked, or
// in full screen) the toddler lock, loads the first scene and steps frames,
// headless (fixed 1/60 s frames as fast as it can, scripted input,
// screenshots, audio log, deterministic) or in a window (real time, vsync,
// the view letterboxed to keep its shape).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/options.h"

namespace engine {

/// What the game adds to the engine.
struct GameDescription {
  std::function<void()> registerKinds;  // registers the game's component kinds
  std::string firstScene;               // the scene the program opens on
  std::vector<std::string> sortingLayers;  // back to front; empty: "Default" only
  // The game's invariants, checked after every frame of a monkey run: ""
  // while they hold, else one line saying what broke. May be empty.
  std::function<std::string()> checkInvariants;
  // The picture of the toddler lock's note to grown-ups in the game's
  // language now ("pictures/ui/lock_note_en"). May be empty: an English note.
  std::function<std::string()> lockNote;
};

class AudioDevice;
class Engine;
class RenderBackend;

/// Registers the component kinds of every engine module.
void RegisterEngineKinds();

/// Adds every subsystem to the engine and wires those that need each other:
/// the canvas draws on the render system's screen layer, taps reach
/// colliders through the main camera, colliders rank by their renderers'
/// draw order, skeletons draw the game's pictures. `backend` may be null
/// (nothing is drawn; visibility still runs), as in logic tests.
void InstallSystems(Engine& engine, AudioDevice& audio, std::unique_ptr<RenderBackend> backend,
                    const std::vector<std::string>& sortingLayers);

/// The whole program: parses argv and runs. Exit status 0 on a normal end
/// (the game's quit, the window closed, --seconds elapsed), 1 when no window
/// can be opened, 2 for a bad command line or an unreadable file, 3 when a
/// scripted tap finds no target.
int RunFromCommandLine(int argc, const char* const* argv, const GameDescription& game);

/// Runs with options already parsed.
int RunApplication(const AppOptions& options, const GameDescription& game);

}  // namespace engine
