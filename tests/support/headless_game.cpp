/*
 * Sets up the process-wide state and the engine that a game test runs on, with helpers for audio
 * clips, frames and a camera.
 */
#include "support/headless_game.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "game/game_kinds.h"
#include "support/wav_writer.h"

namespace test {

HeadlessGame::HeadlessGame() : prefs("prefs"), resources("resources") {
  // The folders and the language are global settings, put in place before the systems are
  // installed so that anything reading them during installation sees the test's own.
  engine::Prefs::SetFolder(prefs.Path());
  engine::SetResourceRoot(resources.Path());
  engine::SetSystemLanguageOverride("en");
  engine::Log::Clear();
  engine::InstallSystems(engine, device, nullptr, game::Description());
  engine::RegisterEngineKinds();
  game::RegisterGameKinds();
}

void HeadlessGame::Clip(const std::string& path, double seconds) {
  WriteWav(resources.Path() / (path + ".wav"), seconds);
}

void HeadlessGame::RemoveClip(const std::string& path) { std::filesystem::remove(resources.Path() / (path + ".wav")); }

void HeadlessGame::Run(double seconds, float dt) {
  // Rounds because 1 / 0.1f comes to just under 10, and truncation would run 9 frames.
  int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

engine::SceneObject& HeadlessGame::MainCamera() {
  engine::SceneObject& camera = engine::CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  return camera;
}

}  // namespace test
