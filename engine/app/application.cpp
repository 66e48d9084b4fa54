/*
 * Takes the program from its command line to its exit status. RunFromCommandLine parses the
 * options and answers help and version itself; RunApplication applies the platform settings, opens
 * a backend and an audio device, wires the engine through InstallSystems, loads the first scene
 * and hands over to the headless or the windowed loop. InstallSystems also joins modules that
 * don't know each other, such as input, camera, physics and rendering, by means of small
 * callbacks.
 */
#include "engine/app/application.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/anim/anim_kinds.h"
#include "engine/anim/animator_system.h"
#include "engine/app/grown_up_hold.h"
#include "engine/app/headless_run.h"
#include "engine/app/key_play.h"
#include "engine/app/prefs_saver.h"
#include "engine/app/toddler_lock.h"
#include "engine/app/window_run.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_kinds.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/io/scene_file.h"
#include "engine/physics/physics_kinds.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/camera.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_kinds.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_file.h"
#include "engine/skeleton/skeleton_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input_router.h"
#include "engine/ui/ui_kinds.h"

namespace engine {

void RegisterEngineKinds() {
  RegisterAudioKinds();
  RegisterRenderKinds();
  RegisterUiKinds();
  RegisterPhysicsKinds();
  RegisterSkeletonKinds();
  RegisterAnimKinds();
  GrownUpHold::RegisterKind();
}

// `audio` is only borrowed and must outlive the engine, while `backend` passes to the render
// system. Call this once the engine exists and before a scene is loaded.
void InstallSystems(Engine& engine, AudioDevice& audio, std::unique_ptr<RenderBackend> backend,
                    const GameDescription& game) {
  SetSpriteLoader(&AssetLoader<Sprite>::Load);
  InputRouter& input = InstallInput(engine);
  InstallTweens(engine);
  InstallSkeletons(engine);
  InstallAnimators(engine);
  PhysicsSystem& physics = InstallPhysics(engine);
  InstallAudio(engine, audio);
  RenderSystem& render = InstallRender(engine, std::move(backend));
  if (!game.sortingLayers.empty()) render.SetSortingLayers(game.sortingLayers);
  // `input` is a reference, so the callbacks here capture the router itself and not a local of
  // this function; they stay valid as long as the router does.
  InstallPrefsSaver(engine, [&input] { return input.AnyHeld(); });

  render.AddScreenLayer([&input](DrawList& list) { input.CollectScreenQuads(list); });
  // The main camera is looked up on each call, since it may change with the scene. Without one,
  // points pass through unconverted.
  input.SetWorldCamera(
      [](Vector2 view) {
        Camera* camera = Camera::Main();
        return camera ? camera->ScreenToWorld(view) : view;
      },
      [](Vector2 world) {
        Camera* camera = Camera::Main();
        return camera ? camera->WorldToScreen(world) : world;
      });
  // Gives physics an object's drawing position without its knowing renderers. Pairs compare by
  // layer first, so {1, 0} ranks above {0, 9} whatever the order within the layer. An object
  // without a renderer has no rank.
  physics.SetDrawRank([](const SceneObject& object) -> std::optional<std::pair<int, int>> {
    const Renderer* renderer = object.GetComponent<Renderer>();
    if (!renderer) return std::nullopt;
    return std::pair{renderer->SortingLayer(), renderer->SortingOrder()};
  });
  InstallKeyPlay(input, game.keys);
}

namespace {

// Empty options leave the platform's defaults in place. This has to run before the scene is
// loaded, which depends on the resource root. Headless runs can't open links.
void ApplyPlatformOptions(const AppOptions& options) {
  if (!options.prefsDir.empty()) Prefs::SetFolder(options.prefsDir);
  if (!options.language.empty()) SetSystemLanguageOverride(options.language);
  if (!options.resources.empty()) SetResourceRoot(options.resources);
  SetOpenUrlEnabled(!options.headless);
  Log::SetVerbose(options.verbose);
}

}  // namespace

int RunApplication(const AppOptions& options, const GameDescription& game) {
  Log::SetProgramName(game.programName);
  ApplyPlatformOptions(options);

  std::unique_ptr<RenderBackend> backend;
  SdlBackend* window = nullptr;
  if (options.headless) {
    auto surface = std::make_unique<SoftwareBackend>();
    // Without a requested width the surface keeps its own default size.
    if (options.windowWidth > 0) {
      surface->Resize(options.windowWidth, options.windowHeight,
                      ViewFit::For(FitMode::Letterbox, options.windowWidth, options.windowHeight));
    }
    backend = std::move(surface);
  } else {
    PrepareWindowing(WantsLock(options));
    WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen.value_or(false);
    windowOptions.fit = FitMode::Letterbox;  // the phone keeps its shape in a window of any size
    auto sdl = SdlBackend::Open(windowOptions);
    if (!sdl) {
      std::fprintf(stderr, "%s: can't open a window (is there a display?); try --headless\n",
                   Log::ProgramName().c_str());
      return 1;
    }
    LimitWindowSize(sdl->Window());
    // Ownership moves on to the render system, so this plain pointer is good only while the engine
    // keeps its backend.
    window = sdl.get();
    backend = std::move(sdl);
  }

  // The device outlives the engine, whose sources still stop their voices on shutdown.
  std::unique_ptr<AudioDevice> audio = OpenBestDevice(options.headless);
  // A given seed wins. Otherwise a headless run takes 1, so that it can be repeated, and a
  // windowed one takes the performance counter, which differs between launches.
  auto engine = std::make_unique<Engine>(options.seed.value_or(options.headless ? 1 : SDL_GetPerformanceCounter()));
  RegisterEngineKinds();
  if (game.registerKinds) game.registerKinds();
  // Has to be taken before `backend` is moved away below. The cast holds because the headless
  // branch above created exactly this type.
  SoftwareBackend* software = options.headless ? static_cast<SoftwareBackend*>(backend.get()) : nullptr;
  InstallSystems(*engine, *audio, std::move(backend), game);
  if (options.mute) engine->FindSystem<AudioSystem>()->HoldSilent();
  if (WantsLock(options)) InstallToddlerLock(*engine, game.lockNote);
  engine->Scenes().SetSource(SceneFileSource());
  // Stands when the scene can't be loaded; either run replaces it with its own status. A window
  // that can't be opened has already returned 1.
  int status = 2;
  if (!engine->Scenes().LoadScene(game.firstScene)) {
    std::fprintf(stderr, "%s: the scene '%s' can't be loaded (see the log above)\n", Log::ProgramName().c_str(),
                 game.firstScene.c_str());
  } else if (options.headless) {
    status = RunHeadless(*engine, *software, options, game);
  } else {
    // The windowed run takes over both the engine and the device, so neither may be used here
    // afterwards.
    status = RunWindowed(std::move(engine), std::move(audio), *window, options);
  }
  // Preferences are flushed after the engine is gone, so anything its shutdown stores is written
  // too. After a windowed run `engine` has been handed over and the reset has nothing left to do.
  // Preferences that were never opened need no flush.
  engine.reset();
  if (Prefs* prefs = Prefs::Opened()) prefs->Flush();
  return status;
}

// Bad options print to the error stream and return 2. Help is checked before version, so it wins
// when both are given, and both return 0 before any window, device or engine is created.
int RunFromCommandLine(int argc, const char* const* argv, const GameDescription& game) {
  Log::SetProgramName(game.programName);
  Parsed<AppOptions> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n", Log::ProgramName().c_str(), options.error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(HelpText(game.about, game.moreHelp).c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s %s\n", Log::ProgramName().c_str(), TOYPHONE_VERSION);
    return 0;
  }
  return RunApplication(*options, game);
}

}  // namespace engine
