// The resource root that the scene targets load their fuzzed scene from:
// scenes/Fuzz.json beside one asset of each kind a scene file can name, so
// fuzzed files reach the paths of loaded assets too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_folder.h"

namespace fuzz {

/// The scene targets' resource root, with "sounds/beep", "anim/wiggle",
/// "skeletons/dot_man" and "pictures/dot" in it; made on first use.
const FuzzFolder& SceneRoot();

/// Replaces scenes/Fuzz.json under the root with `bytes`.
void WriteFuzzScene(const uint8_t* bytes, size_t size);

}  // namespace fuzz
