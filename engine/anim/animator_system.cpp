/*
 * Holds raw pointers to the registered animators and lets that list change while Step walks it.
 * Add ignores duplicates and appends; Remove blanks the slot rather than erasing it, so indices
 * stay put until Step closes the gaps. FindColor asks the registered finders in turn, and
 * InstallAnimators puts the sprite renderer's before the UI image's.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace engine {

void AnimatorSystem::Step() {
  float seconds = FrameDuration();
  // Animators enabled during the step wait for the next frame; removed ones
  // leave a hole that is closed afterwards.
  size_t count = _animators.size();
  // Indexed because an Add during the walk can make push_back reallocate the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    if (Animator* animator = _animators[i]) animator->Advance(seconds);
  }
  if (_removed) {
    std::erase(_animators, nullptr);
    _removed = false;
  }
}

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) {
    _animators.push_back(&animator);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  *it = nullptr;
  _removed = true;
}

void AnimatorSystem::AddColorKind(ColorFinder finder) { _colorKinds.push_back(finder); }

std::optional<ColorAccess> AnimatorSystem::FindColor(SceneObject& object) const {
  for (ColorFinder find : _colorKinds) {
    if (auto found = find(object)) return found;
  }
  return std::nullopt;
}

AnimatorSystem& InstallAnimators(Engine& engine) {
  // A repeated call returns here, before the colour finders would be added twice.
  if (AnimatorSystem* installed = engine.FindSystem<AnimatorSystem>()) return *installed;
  AnimatorSystem& system = engine.AddSystem(Phase::Animators, std::make_unique<AnimatorSystem>());
  system.AddColorKind(ColorFinderFor<SpriteRenderer>());
  system.AddColorKind(ColorFinderFor<Image>());
  return system;
}

}  // namespace engine
