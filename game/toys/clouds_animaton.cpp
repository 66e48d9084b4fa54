/*
 * Moves each cloud towards its own target every frame and sends it back to local x 0 on arrival.
 * Start must run first, since it fixes the sign of XExtends and fills the targets that Update
 * reads by index.
 */
#include "game/toys/clouds_animaton.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/io/kind_builder.h"

namespace game {
namespace {

constexpr float kArrived = 0.01f;

}  // namespace

void CloudsAnimaton::Start() {
  if (Mode == MoveMode::Left) XExtends = -XExtends;
  _targetPoss.clear();
  for (const Cloud& cloud : Clouds) {
    // A cloud without a transform still gets an entry, which keeps both lists aligned by index.
    engine::Vector3 at = cloud.ObjTransform ? cloud.ObjTransform->LocalPosition() : engine::Vector3{};
    _targetPoss.emplace_back(XExtends, at.y, at.z);
  }
}

void CloudsAnimaton::Update() {
  const float dt = engine::FrameDuration();
  for (size_t i = 0; i < Clouds.size() && i < _targetPoss.size(); ++i) {
    engine::Transform* cloud = Clouds[i].ObjTransform.TryGet();
    if (!cloud) continue;
    engine::Vector3 at = engine::Vector3::MoveTowards(cloud->LocalPosition(), _targetPoss[i], Clouds[i].Speed * dt);
    cloud->SetLocalPosition(at);
    // With XExtends 5, a cloud at 4.995 is 0.005 away and restarts; its new target takes the same
    // height, so it drifts level.
    if (std::fabs(at.x - XExtends) < kArrived) {
      float h = engine::GlobalRandom().Range(-YExtends, YExtends);
      cloud->SetLocalPosition({0, h, 0});
      _targetPoss[i] = {XExtends, h, 0};
    }
  }
}

void CloudsAnimaton::RegisterKind() {
  engine::KindBuilder<CloudsAnimaton>("CloudsAnimaton")
      .Field("Clouds", &CloudsAnimaton::Clouds)
      .Field("YExtends", &CloudsAnimaton::YExtends)
      .Field("XExtends", &CloudsAnimaton::XExtends)
      .Field("Mode", &CloudsAnimaton::Mode)
      .Register();
}

}  // namespace game
