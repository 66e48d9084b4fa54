// Feeds bytes to the whole game as its first scene: the toyphone program
// run headless on scenes/Fuzz.json, with the game's and the engine's
// component kinds and every subsystem, for a few frames with a tap in the
// middle of the view and a press of Escape. A bad file must only log.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "fuzz/support/scene_assets.h"
#include "game/game_kinds.h"

namespace {

constexpr std::string_view kTaps = "0.05 tap 360 640\n0.15 key Escape\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  fuzz::SceneRoot().Write("taps.txt", reinterpret_cast<const uint8_t*>(kTaps.data()), kTaps.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFuzzScene(data, size);
  engine::AppOptions options;
  options.headless = true;
  options.seconds = 0.2;
  options.script = fuzz::SceneRoot().Path() / "taps.txt";
  options.resources = fuzz::SceneRoot().Path();
  options.prefsDir = fuzz::SceneRoot().Path() / "prefs";
  options.language = "en";
  options.seed = 1;
  engine::GameDescription game = game::Description();
  game.firstScene = "Fuzz";
  game.checkInvariants = {};  // a made-up scene owes nothing to the game's invariants
  engine::RunApplication(options, game);
  engine::Log::Clear();
  return 0;
}
