/*
 * Ties skeleton data, a pose and an animation state to a scene object and passes the resulting
 * quads to its mesh renderer. The accessors, Awake and Advance all go through EnsureBuilt, which
 * builds on first use and again when the data field points elsewhere. Such a rebuild destroys the
 * old skeleton and state, so references to them must not be kept across it. Being enabled or
 * disabled adds the component to the skeleton system or removes it.
 */
#include "engine/skeleton/skeletal_animation.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/skeleton/skeleton_system.h"

namespace engine {
namespace {

std::shared_ptr<const engine::SkeletonData> EmptySkeletonData() {
  // One shared object for all callers: EnsureBuilt compares pointers, and a new one each time
  // would make it rebuild on every call.
  static const auto empty = [] {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "(none)";
    data->standIn = true;
    // The Skeleton constructor takes the default skin, so even empty data needs one.
    data->skins.push_back({.name = "default", .slots = {}});
    return data;
  }();
  return empty;
}

}  // namespace

SkeletalAnimation::SkeletalAnimation(std::shared_ptr<engine::SkeletonData> data, std::string startingAnimation,
                                     bool loop)
    : skeletonData(std::move(data)), startingAnimation(std::move(startingAnimation)), loop(loop) {}

engine::Skeleton& SkeletalAnimation::Skeleton() {
  EnsureBuilt();
  return *_skeleton;
}

const engine::SkeletonData& SkeletalAnimation::SkeletonData() {
  EnsureBuilt();
  return *_built;
}

engine::AnimationState& SkeletalAnimation::AnimationState() {
  EnsureBuilt();
  return *_state;
}

void SkeletalAnimation::EnsureBuilt() {
  std::shared_ptr<const engine::SkeletonData> data = skeletonData;
  if (!data) data = EmptySkeletonData();
  if (_built == data) return;
  // Set before the names are tried, so a bad one is reported once for each build and not on every
  // frame.
  _built = data;
  _skeleton = std::make_unique<engine::Skeleton>(data);
  _state = std::make_unique<engine::AnimationState>(data);
  // A bad name in the scene leaves the character standing in its setup pose.
  auto report = [this](const std::exception& e) { Log::Error(Describe() + ": " + e.what()); };
  // The skin and the animation are tried separately, so that a bad skin name doesn't keep the
  // animation from starting.
  try {
    if (!initialSkin.empty()) _skeleton->SetSkin(initialSkin);
  } catch (const std::exception& e) {
    report(e);
  }
  try {
    if (!startingAnimation.empty()) _state->SetAnimation(0, startingAnimation, loop);
  } catch (const std::exception& e) {
    report(e);
  }
}

void SkeletalAnimation::Advance(float delta) {
  EnsureBuilt();
  _state->Update(delta);
  // Timelines write only what they drive, so without the reset a property would keep the value of
  // an animation that has ended. World transforms follow once the local values are final, and
  // handlers then see the finished pose.
  _skeleton->ResetPose();
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransforms();
  _state->DispatchEvents();
  // The quads are gathered after the events, so an attachment changed by a handler shows in this
  // same frame.
  if (MeshRenderer* renderer = _renderer.TryGet()) {
    renderer->Quads().clear();
    _skeleton->AppendQuads(renderer->Quads());
  }
}

void SkeletalAnimation::Awake() {
  EnsureBuilt();
  MeshRenderer* renderer = Object().GetComponent<MeshRenderer>();
  _renderer = renderer ? renderer : &Object().AddComponent<MeshRenderer>();
}

void SkeletalAnimation::OnEnable() {
  if (auto* system = Engine::Current().FindSystem<SkeletonSystem>()) system->Add(*this);
}

void SkeletalAnimation::OnDisable() {
  if (auto* system = Engine::Current().FindSystem<SkeletonSystem>()) system->Remove(*this);
}

void RegisterSkeletonKinds() {
  KindBuilder<SkeletalAnimation>("SkeletalAnimation")
      .Field("skeletonData", &SkeletalAnimation::skeletonData)
      .Field("initialSkin", &SkeletalAnimation::initialSkin)
      .Field("startingAnimation", &SkeletalAnimation::startingAnimation)
      .Field("loop", &SkeletalAnimation::loop)
      .Register();
  using SetLayer = void (MeshRenderer::*)(std::string);
  using SetOrder = void (MeshRenderer::*)(int);
  // The casts pick the setters by signature and turn members of Renderer into members of
  // MeshRenderer, the class being registered.
  KindBuilder<MeshRenderer>("MeshRenderer")
      .Property("sortingLayerName", static_cast<SetLayer>(&Renderer::SetSortingLayerName))
      .Property("sortingOrder", static_cast<SetOrder>(&Renderer::SetSortingOrder))
      .Register();
}

}  // namespace engine
