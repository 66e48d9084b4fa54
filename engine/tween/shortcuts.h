// Tweens of what the game animates, made on the component they change: that
// component is the target for CompleteTweens and KillTweens. Each uses the
// default ease unless the caller sets another.
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

class AudioSource;
class Image;
class RectTransform;
class SpriteRenderer;

/// The local scale.
Tween ScaleTo(Transform& transform, Vector3 end, float seconds);
/// The world y; x and z keep whatever they are at each step.
Tween MoveY(Transform& transform, float worldY, float seconds);
/// The local position.
Tween LocalMoveTo(Transform& transform, Vector3 end, float seconds);

/// The colour's alpha; red, green and blue keep whatever they are at each step.
Tween FadeAlpha(SpriteRenderer& renderer, float end, float seconds);
Tween FadeColor(SpriteRenderer& renderer, Color end, float seconds);
Tween FadeAlpha(Image& image, float end, float seconds);
Tween FadeColor(Image& image, Color end, float seconds);

Tween FadeVolume(AudioSource& source, float end, float seconds);

/// One coordinate of the anchored position; the other keeps whatever it is.
Tween AnchoredX(RectTransform& rect, float x, float seconds);
Tween AnchoredY(RectTransform& rect, float y, float seconds);

}  // namespace engine
