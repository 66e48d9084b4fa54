// The engine's one microphone, shut until a grown-up's recording asks for
// it: at the start of each frame it collects what was heard during the
// last one, for the recorder to keep and the level meter to show.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/microphone.h"
#include "engine/core/engine.h"

namespace engine {

class MicrophoneSystem : public System {
 public:
  /// Without a device, there is no microphone.
  MicrophoneSystem() : _device(std::make_unique<NoMicrophone>()) {}

  /// Replaces the device (closing the old one).
  void SetDevice(std::unique_ptr<Microphone> device);

  /// Starts listening; false, with Problem() saying why in a line, when it can't.
  bool Open();
  void Close();
  bool IsOpen() const { return _device->IsOpen(); }
  const std::string& Problem() const { return _device->Problem(); }
  /// How many times it was opened in this engine: a toddler's play must
  /// leave it at 0.
  int OpenCount() const { return _openCount; }

  int SampleRate() const { return _device->SampleRate(); }
  /// What was heard during the last frame (empty while shut).
  const std::vector<float>& Heard() const { return _heard; }
  /// The highest sample of the last frame, 0..1.
  float Level() const { return _level; }

  void Step() override;

 private:
  std::unique_ptr<Microphone> _device;
  std::vector<float> _heard;
  float _level = 0;
  int _openCount = 0;
};

/// Adds the microphone, stepped with the input at the start of the frame.
MicrophoneSystem& InstallMicrophone(Engine& engine);

/// The current engine's microphone.
MicrophoneSystem& TheMicrophone();

}  // namespace engine
