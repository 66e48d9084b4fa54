// A headless engine for the toys: silent audio, tweens, physics, visibility
// and input, a main camera at the origin showing 7.2 x 12.8 units, and the
// component kinds of the engine and the game registered.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_kinds.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/camera.h"
#include "engine/render/render_kinds.h"
#include "engine/render/render_system.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_file.h"
#include "engine/skeleton/skeleton_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input_router.h"
#include "game/screens/screen_kinds.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace test {

class ToysTest : public ::testing::Test {
 protected:
  ToysTest() {
    engine::Prefs::SetFolder(prefs.Path());
    engine::SetResourceRoot(resources.Path());
    engine::SetSystemLanguageOverride("en");
    engine::Log::Clear();
    engine::InstallAudio(engine, device);
    engine::InstallTweens(engine);
    engine::InstallAnimators(engine);
    engine::InstallSkeletons(engine);
    engine::InstallPhysics(engine);
    engine::InstallRender(engine, nullptr);
    engine::InstallInput(engine).SetWorldCamera(
        [](engine::Vector2 view) { return engine::Camera::Main()->ScreenToWorld(view); },
        [](engine::Vector2 world) { return engine::Camera::Main()->WorldToScreen(world); });
    engine::RegisterPhysicsKinds();
    engine::RegisterRenderKinds();
    game::RegisterScreenAndToyKinds();
    engine::SceneObject& camera = engine::CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
  }

  /// A character whose one slot "hat" wears `hat` (one of "cap", "crown")
  /// and that knows the animations "idle" and "aidl".
  static std::shared_ptr<engine::SkeletonData> HatData(const std::string& name) {
    return engine::ReadSkeletonData(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "hat", "bone": "root", "attachment": "cap"}],
      "skins": {"default": {"hat": {"cap": {"type": "circle", "radius": 0.2},
                                    "crown": {"type": "rect", "width": 0.4, "height": 0.2}}}},
      "animations": [{"name": "idle", "duration": 1, "timelines": []},
                     {"name": "aidl", "duration": 1, "timelines": []}]
    })", name + ".json");
  }

  void Clip(const std::string& path, double seconds) { WriteWav(resources.Path() / (path + ".wav"), seconds); }
  void Run(double seconds, float dt = 0.1f) {
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }

  TempDir prefs;
  TempDir resources;
  engine::SilentDevice device;
  engine::Engine engine;
};

}  // namespace test
