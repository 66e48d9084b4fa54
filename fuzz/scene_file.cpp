// Feeds bytes to the scene loader as the file scenes/Fuzz.json under the
// resource root and loads it through the scene manager as the game opens a
// scene: the text parsed, the objects built with every engine component
// kind and bound, then awake and enabled. A bad file must only log.
#include <cstddef>
#include <cstdint>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/scene_file.h"
#include "engine/platform/resources.h"
#include "fuzz/support/scene_assets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  engine::SetResourceRoot(fuzz::SceneRoot().Path());
  engine::RegisterEngineKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFuzzScene(data, size);
  {
    engine::Engine engine;
    engine.Scenes().SetSource(engine::SceneFileSource());
    engine.Scenes().LoadScene("Fuzz");
  }
  engine::Log::Clear();
  return 0;
}
