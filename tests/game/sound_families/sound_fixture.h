// A headless engine with a silent audio device, fresh preferences and a
// resource folder of WAV clips of known lengths.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/silent_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace test {

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    engine::Prefs::SetFolder(_prefs.Path());
    engine::SetResourceRoot(_resources.Path());
    engine::SetSystemLanguageOverride("en");
    engine::Log::Clear();
    engine::InstallAudio(_engine, _device);
  }

  /// Writes a clip at a resource path without extension.
  void Clip(const std::string& path, double seconds) { WriteWav(_resources.Path() / (path + ".wav"), seconds); }
  void Remove(const std::string& path) { std::filesystem::remove(_resources.Path() / (path + ".wav")); }

  /// Runs frames of `dt` until `seconds` of game time have passed.
  void Run(double seconds, float dt = 0.1f) {
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) _engine.RunFrame(dt);
  }

  TempDir _prefs;
  TempDir _resources;
  engine::SilentDevice _device;
  engine::Engine _engine;
};

}  // namespace test
