/*
 * Builds the ready-made tweens by turning a component's getter and setter into the two functions
 * that To expects. ToMember animates a whole value, while ToPart animates one float inside a
 * larger value and writes the rest back as it finds it. The component passed in serves both as the
 * target, which decides how long the tween lives, and as the object the lambdas work on.
 */
#include "engine/tween/shortcuts.h"

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The lambdas hold raw pointers: a tween calls them only while its target lives.

/// A tween of what `get` reads from `owner` and `set` writes.
template <Tweenable T, class Owner, class Get, class Set>
Tween ToMember(Owner& owner, Get get, Set set, T end, float seconds) {
  // T is deduced from `end`, so the type of the end value picks which To is used. std::invoke lets
  // `get` and `set` be plain member function pointers.
  Owner* o = &owner;
  return To<T>(
      owner, [o, get] { return std::invoke(get, *o); }, [o, set](T v) { std::invoke(set, *o, v); }, end, seconds);
}

/// A tween of one float `part` of what `get` reads and `set` writes; the
/// other parts keep whatever they are at each step.
template <class Owner, class Whole, class Get, class Set>
Tween ToPart(Owner& owner, Get get, Set set, float Whole::*part, float end, float seconds) {
  // Whole is deduced from the member pointer: &Vector3::y makes it Vector3, and the tween itself
  // runs on a float.
  Owner* o = &owner;
  return To<float>(
      owner, [o, get, part] { return Whole(std::invoke(get, *o)).*part; },
      [o, get, set, part](float v) {
        // The whole value is read again at each step instead of being kept from the start. If y
        // goes from 2 to 3 and other code moves x from 1 to 4 meanwhile, the write at the halfway
        // value is x 4, y 2.5. This is also what lets AnchoredX and AnchoredY run on one rect
        // together.
        Whole whole = std::invoke(get, *o);
        whole.*part = v;
        std::invoke(set, *o, whole);
      },
      end, seconds);
}

}  // namespace

Tween ScaleTo(Transform& transform, Vector3 end, float seconds) {
  return ToMember(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, seconds);
}

Tween MoveY(Transform& transform, float worldY, float seconds) {
  return ToPart(transform, &Transform::Position, &Transform::SetPosition, &Vector3::y, worldY, seconds);
}

Tween LocalMoveTo(Transform& transform, Vector3 end, float seconds) {
  return ToMember(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, seconds);
}

Tween FadeVolume(AudioSource& source, float end, float seconds) {
  return ToMember(source, &AudioSource::Volume, &AudioSource::SetVolume, end, seconds);
}

Tween FadeAlpha(SpriteRenderer& renderer, float end, float seconds) {
  return ToPart(renderer, &SpriteRenderer::Color, &SpriteRenderer::SetColor, &Color::a, end, seconds);
}
Tween FadeColor(SpriteRenderer& renderer, Color end, float seconds) {
  // This writes all four channels, alpha included, so it competes with a FadeAlpha running on the
  // same renderer.
  return ToMember(renderer, &SpriteRenderer::Color, &SpriteRenderer::SetColor, end, seconds);
}

Tween FadeAlpha(Image& image, float end, float seconds) {
  return ToPart(image, &Image::Color, &Image::SetColor, &Color::a, end, seconds);
}
Tween FadeColor(Image& image, Color end, float seconds) {
  return ToMember(image, &Image::Color, &Image::SetColor, end, seconds);
}
Tween AnchoredX(RectTransform& rect, float x, float seconds) {
  return ToPart(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, &Vector2::x, x, seconds);
}
Tween AnchoredY(RectTransform& rect, float y, float seconds) {
  return ToPart(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, &Vector2::y, y, seconds);
}

}  // namespace engine
