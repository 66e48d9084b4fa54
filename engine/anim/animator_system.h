// Steps every enabled Animator on an active object once per frame at
// Phase::Animators, and knows which components carry a colour it may drive.
#pragma once

#include <optional>
#include <vector>

#include "engine/anim/color_access.h"
#include "engine/core/engine.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
 public:
  /// Advances every registered animator by the frame duration, in the
  /// order they were enabled.
  void Step() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);

  /// Lets animators drive the colour of components found by `finder`;
  /// finders are asked in the order they were added.
  void AddColorKind(ColorFinder finder);
  /// The first coloured thing on `object`, or nothing.
  std::optional<ColorAccess> FindColor(SceneObject& object) const;

 private:
  std::vector<Animator*> _animators;
  bool _removed = false;
  std::vector<ColorFinder> _colorKinds;
};

/// Adds the animator system to `engine` at Phase::Animators (once), with
/// the sprite renderer's and the UI image's colours.
AnimatorSystem& InstallAnimators(Engine& engine);

}  // namespace engine
