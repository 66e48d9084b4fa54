// A running engine with the tween manager and one object whose component
// holds a float to tween, for the tween tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace test {

struct Box : engine::Component {
  float value = 0;
};

/// A tween of target.value to `end` over `seconds`.
inline engine::Tween TweenValue(Box& target, float end, float seconds) {
  Box* b = &target;
  return engine::To<float>(
      target, [b] { return b->value; }, [b](float v) { b->value = v; }, end, seconds);
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { engine::InstallTweens(engine); }

  /// Runs frames of `step` seconds until game time reaches `until`.
  void RunUntil(double until, float step) {
    while (engine::GameTime() + 1e-9 < until) engine.RunFrame(step);
  }

  engine::Engine engine;
  Box& box = engine::CreateObject("Box").AddComponent<Box>();
};

}  // namespace test
