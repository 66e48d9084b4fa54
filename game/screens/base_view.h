// On a camera object: fixes the camera to a 9:16 orthographic view 800 units
// across, whatever the screen's shape, and keeps the screen awake.
#pragma once

#include "engine/core/component.h"

namespace game {

class BaseView : public engine::Component {
 public:
  static constexpr float CameraWidth = 720;
  static constexpr float CameraHeight = 1280;
  static constexpr float OrthographicSize = CameraHeight / 1.8f;

  void Start() override { SetupCamera(); }

  static void RegisterKind();

 protected:
  /// Keeps the screen awake and sets the camera on this object to
  /// OrthographicSize and the aspect CameraWidth / CameraHeight.
  virtual void SetupCamera();
};

}  // namespace game
