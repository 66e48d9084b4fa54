// The base of the game's logic tests: a headless engine with every
// subsystem installed and wired as the program wires them (silent audio, no
// drawing), the engine's and the game's component kinds registered, fresh
// preferences and an empty resource folder, an English-speaking system, and
// a clock the test steps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "support/temp_folder.h"

namespace test {

class HeadlessGame : public ::testing::Test {
 protected:
  HeadlessGame();

  /// Writes a WAV clip of `seconds` at a resource path without extension.
  void Clip(const std::string& path, double seconds);
  void RemoveClip(const std::string& path);
  /// Runs frames of `dt` until `seconds` of game time have passed.
  void Run(double seconds, float dt = 0.1f);
  /// A camera tagged "MainCamera" at the origin (7.2 x 12.8 world units).
  engine::SceneObject& MainCamera();

  TempFolder prefs;
  TempFolder resources;
  engine::SilentDevice device;
  engine::Engine engine;
};

}  // namespace test
