/*
 * Advances registered animations by the frame duration, holding plain pointers that it doesn't
 * own, so an animation must be removed before it is destroyed.
 */
#include "engine/skeleton/skeleton_system.h"

#include <algorithm>

#include "engine/skeleton/skeletal_animation.h"

namespace engine {

void SkeletonSystem::Add(SkeletalAnimation& animation) { _animations.push_back(&animation); }

void SkeletonSystem::Remove(SkeletalAnimation& animation) {
  auto it = std::find(_animations.begin(), _animations.end(), &animation);
  if (it == _animations.end()) return;
  // Erasing during Step would shift later entries under its index and skip one, so the entry is
  // blanked and Step drops the blanks after its loop.
  if (_stepping) {
    *it = nullptr;
  } else {
    _animations.erase(it);
  }
}

void SkeletonSystem::Step() {
  float delta = FrameDuration();
  _stepping = true;
  size_t count = _animations.size();
  for (size_t i = 0; i < count; ++i) {
    SkeletalAnimation* animation = _animations[i];
    if (animation && animation->IsActiveAndEnabled()) {
      Guard([&] { animation->Advance(delta); }, [&] { return animation->Describe() + " animation step"; });
    }
  }
  _stepping = false;
  std::erase(_animations, nullptr);
}

void InstallSkeletons(Engine& engine) {
  if (!engine.FindSystem<SkeletonSystem>()) engine.AddSystem(Phase::Skeletons, std::make_unique<SkeletonSystem>());
}

}  // namespace engine
