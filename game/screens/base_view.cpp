#include "game/screens/base_view.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/system.h"
#include "engine/render/camera.h"

namespace game {

void BaseView::SetupCamera() {
  // Clips and pictures are freed as soon as nothing holds them, so there are
  // no unused resources left to release here.
  engine::KeepScreenAwake(true);
  auto* camera = Object().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error(Describe() + " has no camera to set up");
    return;
  }
  camera->SetOrthographicSize(OrthographicSize);
  camera->SetAspect(CameraWidth / CameraHeight);
}

void BaseView::RegisterKind() { engine::KindBuilder<BaseView>("BaseView").Register(); }

}  // namespace game
