// Feeds bytes to the scene loader as the file scenes/Fuzz.json under the
// resource root and loads it through the scene manager, as the game opens a
// scene: parse, build with every engine component kind, awake; then a few
// frames and a tap run what the scene made. A bad file must only log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "fuzz/support/fuzz_folder.h"
#include "fuzz/support/fuzz_game.h"

namespace {

// Assets a scene may name, so that a fuzzed file reaches the loaded-asset
// paths too: "sounds/beep" and "anim/wiggle".
constexpr char kWiggle[] = R"({"default": "Idle", "triggers": {"Go": "Wiggle"}, "states": {
  "Idle": {"tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 2]}]}]},
  "Wiggle": {"length": 0.5, "tracks": [{"path": "Child", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30}]},
                                       {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]}}})";

const fuzz::FuzzFolder& Root() {
  static const fuzz::FuzzFolder folder("scene");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  Root().Write("anim/wiggle.json", reinterpret_cast<const uint8_t*>(kWiggle), sizeof kWiggle - 1);
  std::filesystem::create_directories(Root().Path() / "sounds");
  engine::SaveWav(engine::AudioClip("sounds/beep", 8000, 1, std::vector<int16_t>(800, 1000)),
                  Root().Path() / "sounds/beep.wav");
  engine::SetResourceRoot(Root().Path());
  fuzz::RegisterEngineKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Root().Write("scenes/Fuzz.json", data, size);
  {
    fuzz::FuzzGame game;
    if (game.Engine().Scenes().LoadScene("Fuzz")) {
      game.RunFrames(2);
      game.Engine().Input().Tap({360, 640});
      game.RunFrames(2);
    }
  }
  engine::Log::Clear();
  return 0;
}
