/*
 * Keeps one input device and refills the heard samples and their level from it each frame,
 * dropping both when the device is swapped or closed.
 */
#include "engine/audio/microphone_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void MicrophoneSystem::SetDevice(std::unique_ptr<Microphone> device) {
  _device->Close();
  _device = std::move(device);
  _heard.clear();
  _level = 0;
}

bool MicrophoneSystem::Open() {
  if (_device->IsOpen()) return true;
  // Counted before the device is tried, so a refused attempt counts too, but a call while already
  // open doesn't.
  ++_openCount;
  _heard.clear();
  if (_device->Open()) return true;
  Log::Warning("microphone: " + _device->Problem());
  return false;
}

void MicrophoneSystem::Close() {
  _device->Close();
  _heard.clear();
  _level = 0;
}

void MicrophoneSystem::Step() {
  _heard.clear();
  _level = 0;
  if (!_device->IsOpen()) return;
  _device->Take(FrameDuration(), _heard);
  // Samples 0.2, -0.7 and 0.1 give 0.7; none at all leave 0.
  for (float sample : _heard) _level = std::max(_level, std::min(1.0f, std::fabs(sample)));
}

MicrophoneSystem& InstallMicrophone(Engine& engine) {
  return engine.AddSystem(Phase::Input, std::make_unique<MicrophoneSystem>());
}

MicrophoneSystem& TheMicrophone() {
  MicrophoneSystem* microphone = Engine::Current().FindSystem<MicrophoneSystem>();
  if (!microphone) throw std::logic_error("the engine has no microphone");
  return *microphone;
}

}  // namespace engine
