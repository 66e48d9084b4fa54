// A character on a scene object: its skeleton posed by an animation state,
// drawn through the MeshRenderer on the same object (added at Awake when
// the object has none). The skeleton system advances it once a frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletalAnimation : public Component {
 public:
  SkeletalAnimation() = default;
  explicit SkeletalAnimation(std::shared_ptr<engine::SkeletonData> data, std::string startingAnimation = {},
                             bool loop = false);

  // Fields of the kind "SkeletalAnimation", read before Awake.
  std::shared_ptr<engine::SkeletonData> skeletonData;
  std::string initialSkin;        // "" for the default skin
  std::string startingAnimation;  // set on track 0 at Awake, "" for none
  bool loop = false;              // whether the starting animation loops

  /// The pose, the skeleton data and the tracks, made from the fields on
  /// first use (and again when skeletonData is replaced). Without skeleton
  /// data (none was given, or its file couldn't be loaded) they belong to a
  /// stand-in with no bones or slots that takes every animation name: the
  /// character is absent, and nothing asked of it fails.
  engine::Skeleton& Skeleton();
  const engine::SkeletonData& SkeletonData();
  engine::AnimationState& AnimationState();

  /// One frame: advances the tracks by `delta` seconds, poses the skeleton,
  /// runs the animation events, then hands the quads to the mesh renderer.
  void Advance(float delta);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureBuilt();

  std::shared_ptr<const engine::SkeletonData> _built;
  std::unique_ptr<engine::Skeleton> _skeleton;
  std::unique_ptr<engine::AnimationState> _state;
  Ref<MeshRenderer> _renderer;
};

/// Registers the kinds "SkeletalAnimation" (fields skeletonData,
/// initialSkin, startingAnimation, loop) and "MeshRenderer" (fields
/// sortingLayerName, sortingOrder).
void RegisterSkeletonKinds();

}  // namespace engine
