// The engine as the game runs it headless, for one fuzz input: every module's
// component kinds, every subsystem, a silent audio device, and scenes read
// from the resource root by the game's own scene source.
#pragma once

#include <memory>

#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"

namespace fuzz {

/// Registers the component kinds of every engine module; once per process.
void RegisterEngineKinds();

class FuzzGame {
 public:
  FuzzGame();

  engine::Engine& Engine() { return _engine; }
  /// Runs `frames` frames of 1/60 s.
  void RunFrames(int frames);

 private:
  engine::SilentDevice _audio;  // outlives the engine, whose sources stop their voices on shutdown
  engine::Engine _engine;
};

}  // namespace fuzz
