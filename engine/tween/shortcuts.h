// Tweens of what the game animates, made on the component they change (the
// target for CompleteTweens and KillTweens is that component). Each uses the
// default ease unless the caller sets another.
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

/// The local scale.
Tween ScaleTo(Transform& transform, Vector3 end, float seconds);
/// The world y; x and z keep whatever they are at each step.
Tween MoveY(Transform& transform, float worldY, float seconds);
/// The local position.
Tween LocalMoveTo(Transform& transform, Vector3 end, float seconds);

}  // namespace engine
