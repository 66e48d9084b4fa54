/*
 * Sets up an endless pulse in Start and leaves the rest to the tweens. Scale and colour run as
 * separate tweens of equal length, so they reach their ends together; without an image only the
 * scale is animated.
 */
#include "game/toys/scroll_buttons.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"

namespace game {
namespace {

// A loop count of -1 repeats without end and Yoyo plays alternate loops backwards, so callers give
// only the value to swing to.
void Pulse(engine::Tween tween) { tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo); }

}  // namespace

void ScrollButtons::Start() {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 start = transform.LocalScale();
  engine::Image* image = Object().GetComponent<engine::Image>();
  if (!image) engine::Log::Error(Describe() + " has no image to colour; it only grows and shrinks");
  // A tween begins at the current look, so the button is first put at the far end. With start
  // scale 1 and ScaleKof 1.2 it swings from 1.2 to 1 and back.
  if (SyncFlag) {
    if (image) image->SetColor(SecondColor);
    transform.SetLocalScale(start * ScaleKof);
    Pulse(engine::ScaleTo(transform, start, SpeedTime));
    if (image) Pulse(engine::FadeColor(*image, FirstColor, SpeedTime));
  } else {
    Pulse(engine::ScaleTo(transform, start * ScaleKof, SpeedTime));
    // The near end here is the colour the image already has; FirstColor plays no part.
    if (image) Pulse(engine::FadeColor(*image, SecondColor, SpeedTime));
  }
}

void ScrollButtons::RegisterKind() {
  engine::KindBuilder<ScrollButtons>("ScrollButtons")
      .Field("SyncFlag", &ScrollButtons::SyncFlag)
      .Field("SpeedTime", &ScrollButtons::SpeedTime)
      .Field("ScaleKof", &ScrollButtons::ScaleKof)
      .Field("FirstColor", &ScrollButtons::FirstColor)
      .Field("SecondColor", &ScrollButtons::SecondColor)
      .Register();
}

}  // namespace game
