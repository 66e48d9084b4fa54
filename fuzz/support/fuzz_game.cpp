/*
 * Assembles an engine with its subsystems and the scene file source, then steps it frame by frame.
 * Component kinds are registered apart from the constructor, since they serve the whole process
 * while each FuzzGame fits out its own engine.
 */
#include "fuzz/support/fuzz_game.h"

#include "engine/anim/anim_kinds.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_kinds.h"
#include "engine/audio/audio_system.h"
#include "engine/io/scene_file.h"
#include "engine/physics/physics_kinds.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input_router.h"
#include "engine/ui/ui_kinds.h"

namespace fuzz {

void RegisterEngineKinds() {
  engine::RegisterAudioKinds();
  engine::RegisterUiKinds();
  engine::RegisterPhysicsKinds();
  engine::RegisterAnimKinds();
}

FuzzGame::FuzzGame() {
  engine::InstallInput(_engine);
  engine::InstallTweens(_engine);
  engine::InstallAnimators(_engine);
  engine::InstallPhysics(_engine);
  engine::InstallAudio(_engine, _audio);
  _engine.Scenes().SetSource(engine::SceneFileSource());
}

void FuzzGame::RunFrames(int frames) {
  // The step is fixed, not measured: 30 frames are half a second of game time, however long they
  // take to run.
  for (int i = 0; i < frames; ++i) _engine.RunFrame(1.0f / 60);
}

}  // namespace fuzz
