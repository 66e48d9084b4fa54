// What the audio tests stand on: an engine with the audio system on a fake
// device that remembers its live voices, a stepped clock, synthetic clips
// and a folder of clip files of their own.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_files.h"
#include "engine/core/engine.h"
#include "engine/platform/resources.h"

namespace test {

class FakeDevice : public engine::AudioDevice {
 public:
  struct Live {
    std::string clip;
    float volume = 0;
    bool loop = false;
  };

  engine::Voice Start(const engine::AudioClip& clip, float volume, bool loop) override {
    live[++_serial] = {clip.Name(), volume, loop};
    return {0, _serial};
  }
  void Stop(engine::Voice voice) override { live.erase(voice.serial); }
  void SetVolume(engine::Voice voice, float volume) override {
    if (auto it = live.find(voice.serial); it != live.end()) it->second.volume = volume;
  }
  std::string Describe() const override { return "fake"; }

  std::map<uint64_t, Live> live;  // by serial, so in start order

 private:
  uint64_t _serial = 0;
};

/// A silent clip of `frames` frames at 22050 Hz named `name`.
inline std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, size_t frames, int channels = 1) {
  return std::make_shared<engine::AudioClip>(name, 22050, channels, std::vector<int16_t>(frames * channels));
}

struct AudioWorld {
  /// Frames of 1/64 s: near 60 a second, and exact in binary, so game time
  /// lands on clip ends exactly.
  static constexpr float kFrame = 1.0f / 64;

  FakeDevice device;  // outlives the engine, whose shutdown still stops sources
  engine::Engine engine;
  engine::AudioSystem& audio = engine::InstallAudio(engine, device);

  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }
  double Now() const { return engine.GetClock().time; }
};

/// A fresh folder for this test's clip files, made the clip root.
inline std::filesystem::path ClipFolder() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string("toyphone_audio_") + info->test_suite_name() + "_" + info->name();
  std::replace(leaf.begin(), leaf.end(), '/', '_');  // parameterised names carry slashes
  auto folder = std::filesystem::path(testing::TempDir()) / leaf;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::SetResourceRoot(folder);
  return folder;
}

/// The committed Ogg Vorbis fixture: 2.0 s of a tone, mono, 22050 Hz.
inline std::filesystem::path ToneOgg() {
  return std::filesystem::path(TOYPHONE_SOURCE_DIR) / "tests/engine/audio/fixtures/tone_2s.ogg";
}

}  // namespace test
