// A grown-up at the gate in a test: touches the second step's dots in
// order, as one who reads the screen does, through the input queue.
#pragma once

#include "engine/app/grown_up_gate.h"
#include "engine/core/engine.h"

namespace test {

/// Taps the gate's dots, 1 to 3, in the next frame (which it runs); nothing
/// when the gate isn't showing them.
inline void TouchTheDots(engine::Engine& engine) {
  if (const engine::GrownUpGate* gate = engine.FindSystem<engine::GrownUpGate>()) {
    for (engine::Vector2 dot : gate->Dots()) engine.Input().Tap(dot, 5);
  }
  engine.RunFrame(1.0f / 60);
}

}  // namespace test
