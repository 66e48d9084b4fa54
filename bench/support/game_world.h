// The real game in one process, for measurements: the engine with every
// subsystem wired as the toyphone program wires it, the game's kinds, the
// built resources, fresh preferences, an English-speaking system, a fixed
// seed and the scene "First" loaded from its file, drawn by the software
// backend at 720 x 1280 (off with RenderSystem::SetDrawing), driven through
// taps found as a script finds them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {
class RenderSystem;
}

namespace bench {

/// One frame of a headless run, as the program steps it.
constexpr float kFrame = 1.0f / 60;

struct WorldOptions {
  std::unique_ptr<engine::AudioDevice> audio;  // null: the silent device
};

class GameWorld {
 public:
  /// Loads "First"; exits the process with a message when it can't, since
  /// nothing can be measured then.
  explicit GameWorld(WorldOptions options = {});
  ~GameWorld();

  engine::Engine& Engine() { return *_engine; }
  engine::RenderSystem* Render() const;

  /// Game seconds of the next frame (frame k runs at k / 60 s).
  double NextFrameTime() const;
  /// Queues the action for the next frame as `toyphone --script` does;
  /// exits with a message when its target can't be found.
  void Feed(const engine::ScriptAction& action);
  /// Runs one 1/60 s frame (the very first one lasts 0 s, as in the program).
  void Frame();
  /// Feeds the actions due by each frame's time and runs frames until
  /// `seconds` of game time; `next` is the index of the first action not
  /// yet fed and is advanced.
  void RunUntil(double seconds, const std::vector<engine::ScriptAction>& actions, size_t& next);

  /// Whether the scene "Scene" (the game screen) is the active one.
  bool OnGameScreen() const;

 private:
  std::filesystem::path _prefs;
  std::unique_ptr<engine::AudioDevice> _audio;
  std::unique_ptr<engine::Engine> _engine;
  uint64_t _frames = 0;
};

/// The folder of the built resources: $TOYPHONE_RESOURCES, else the build
/// tree's resources.
std::filesystem::path ResourceFolder();

/// A script in the toyphone program's format; exits with the message on a
/// bad line (scripts here are the benchmarks' own).
std::vector<engine::ScriptAction> Script(const std::string& text);

/// The value at `share` (0..1) of sorted `values` (nearest rank).
double Percentile(const std::vector<double>& sortedValues, double share);

}  // namespace bench
