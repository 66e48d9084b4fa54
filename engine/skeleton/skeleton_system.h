// Steps every active, enabled skeletal animation once a frame, at the
// Skeletons phase, by the frame duration, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class SkeletalAnimation;

class SkeletonSystem : public System {
 public:
  /// Called by SkeletalAnimation's OnEnable and OnDisable; one enabled
  /// during a step waits for the next frame.
  void Add(SkeletalAnimation& animation);
  void Remove(SkeletalAnimation& animation);

  void Step() override;

 private:
  std::vector<SkeletalAnimation*> _animations;  // nullptr: removed during a step
  bool _stepping = false;
};

/// Adds the skeleton system to `engine` (once); before any skeletal
/// animation is enabled.
void InstallSkeletons(Engine& engine);

}  // namespace engine
