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
#include "support/headless_game.h"
#include "support/wav_writer.h"

namespace test {

class ToysTest : public HeadlessGame {
 protected:
  ToysTest() { MainCamera(); }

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
    })",
                                    name + ".json");
  }
};

}  // namespace test
