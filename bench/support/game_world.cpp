/*
 * Runs the game inside the measuring process. Construction points the process-wide settings at a
 * temporary preferences folder and the built resources, wires an engine and loads the scene.
 * RunUntil then alternates Feed, which turns script actions into queued input, with Frame, which
 * steps the engine. The frame counter is the only clock: both the frame times and the moments when
 * actions fall due derive from it.
 */
#include "support/game_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/audio/silent_device.h"
#include "engine/io/scene_file.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/input_router.h"
#include "game/game_kinds.h"

namespace bench {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(2);
}

// mkdtemp overwrites the six X's in place, so the pattern has to be a mutable string, and
// afterwards it holds the created folder's name.
std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "toyphone_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("can't make a temporary folder");
  return pattern;
}

}  // namespace

std::filesystem::path ResourceFolder() {
  const char* set = std::getenv("TOYPHONE_RESOURCES");
  return set && *set ? std::filesystem::path(set) : std::filesystem::path(TOYPHONE_BENCH_RESOURCES);
}

std::vector<engine::ScriptAction> Script(const std::string& text) {
  engine::Parsed<std::vector<engine::ScriptAction>> script = engine::ParseScript(text, "script");
  if (!script) Fail(script.error);
  return *script;
}

// The values must already be sorted ascending. Of 10 values, share 0.95 gives ceil(9.5) = 10, the
// last one; share 0 gives rank 0, which the clamp raises to 1, the smallest. No values give 0.
double Percentile(const std::vector<double>& sortedValues, double share) {
  if (sortedValues.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sortedValues.size())));
  return sortedValues[std::clamp<size_t>(rank, 1, sortedValues.size()) - 1];
}

GameWorld::GameWorld(WorldOptions options) : _prefs(FreshFolder()), _audio(std::move(options.audio)) {
  if (!_audio) _audio = std::make_unique<engine::SilentDevice>();
  engine::Log::SetEcho(false);
  engine::Prefs::SetFolder(_prefs);
  engine::SetSystemLanguageOverride("en");
  engine::SetResourceRoot(ResourceFolder());
  engine::SetOpenUrlEnabled(false);

  _engine = std::make_unique<engine::Engine>(1);
  // Kinds have to be registered before LoadScene, which builds the scene's components from them.
  engine::RegisterEngineKinds();
  game::RegisterGameKinds();
  engine::InstallSystems(*_engine, *_audio, std::make_unique<engine::SoftwareBackend>(), game::Description());
  _engine->Scenes().SetSource(engine::SceneFileSource());
  if (!_engine->Scenes().LoadScene("First")) {
    Fail("the scene 'First' can't be loaded from " + ResourceFolder().string() + " (build the resources)");
  }
}

GameWorld::~GameWorld() {
  // The engine goes first, while the audio device and the preferences folder it was given still
  // exist. The error_code overload keeps a failed removal from throwing out of the destructor.
  _engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_prefs, ignored);
}

engine::RenderSystem* GameWorld::Render() const { return _engine->FindSystem<engine::RenderSystem>(); }

double GameWorld::NextFrameTime() const { return static_cast<double>(_frames) * kFrame; }

// Targets are looked up when the action is fed, so they must be findable by then. Without a
// router, Tap and Slide leave `point` empty and end in the same failure as an unknown target.
void GameWorld::Feed(const engine::ScriptAction& action) {
  engine::InputRouter* router = engine::CurrentInputRouter();
  std::optional<engine::Vector2> point;
  switch (action.kind) {
    case engine::ScriptActionKind::TapAt: point = engine::Vector2{action.x, action.y}; break;
    case engine::ScriptActionKind::Tap:
      if (router) point = router->FindTapPoint(action.target);
      break;
    case engine::ScriptActionKind::Slide:
      if (router) point = router->FindSlidePoint(action.target, action.value);
      break;
    // A key goes down and up before the same frame and needs no point, so it returns ahead of the
    // check below.
    case engine::ScriptActionKind::Key:
      _engine->Input().Push(engine::KeyEvent{action.target, true});
      _engine->Input().Push(engine::KeyEvent{action.target, false});
      return;
    case engine::ScriptActionKind::Press:
    case engine::ScriptActionKind::Release:
    case engine::ScriptActionKind::Dots:
      Fail("holds and the gate are not measured: '" + action.target + "' at " + std::to_string(action.seconds) + " s");
  }
  if (!point) Fail("nothing to tap at '" + action.target + "' at " + std::to_string(action.seconds) + " s");
  _engine->Input().Tap(*point);
}

void GameWorld::Frame() { _engine->RunFrame(_frames++ == 0 ? 0.0f : kFrame); }

// `actions` must be sorted by time, since feeding stops at the first one not yet due. On a fresh
// world, 0.04 s runs frames 0, 1 and 2; later actions wait for the next call through `next`.
void GameWorld::RunUntil(double seconds, const std::vector<engine::ScriptAction>& actions, size_t& next) {
  while (NextFrameTime() <= seconds + 1e-9) {
    while (next < actions.size() && actions[next].seconds <= NextFrameTime() + 1e-9) Feed(actions[next++]);
    Frame();
  }
}

bool GameWorld::OnGameScreen() const { return _engine->Scenes().ActiveScene().Name() == "Scene"; }

}  // namespace bench
