#include "engine/tween/shortcuts.h"

#include "engine/audio/audio_source.h"

// The renderer and UI classes are written alongside this module; their
// shortcuts are built once their headers are there.
#if __has_include("engine/render/sprite_renderer.h")
#include "engine/render/sprite_renderer.h"
#define TOYPHONE_HAS_SPRITE_RENDERER 1
#endif
#if __has_include("engine/ui/image.h") && __has_include("engine/ui/rect_transform.h")
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#define TOYPHONE_HAS_UI 1
#endif

namespace engine {
namespace {

// The lambdas hold raw pointers: a tween calls them only while its target lives.

/// A tween of what `read` takes out of `owner` and `write` puts back.
template <Tweenable T, class Owner, class Read, class Write>
Tween ToMember(Owner& owner, Read read, Write write, T end, float seconds) {
  Owner* o = &owner;
  return To<T>(owner, [o, read] { return read(*o); }, [o, write](T v) { write(*o, v); }, end, seconds);
}

template <class Painted>
Tween FadeAlphaOf(Painted& painted, float end, float seconds) {
  return ToMember<float>(
      painted, [](Painted& p) { return p.Color().a; },
      [](Painted& p, float a) {
        engine::Color c = p.Color();
        c.a = a;
        p.SetColor(c);
      },
      end, seconds);
}

template <class Painted>
Tween FadeColorOf(Painted& painted, Color end, float seconds) {
  return ToMember<Color>(
      painted, [](Painted& p) { return p.Color(); }, [](Painted& p, engine::Color c) { p.SetColor(c); }, end, seconds);
}

}  // namespace

Tween ScaleTo(Transform& transform, Vector3 end, float seconds) {
  return ToMember<Vector3>(
      transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); },
      end, seconds);
}

Tween MoveY(Transform& transform, float worldY, float seconds) {
  return ToMember<float>(
      transform, [](Transform& t) { return t.Position().y; },
      [](Transform& t, float y) {
        Vector3 p = t.Position();
        p.y = y;
        t.SetPosition(p);
      },
      worldY, seconds);
}

Tween LocalMoveTo(Transform& transform, Vector3 end, float seconds) {
  return ToMember<Vector3>(
      transform, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, end, seconds);
}

Tween FadeVolume(AudioSource& source, float end, float seconds) {
  return ToMember<float>(
      source, [](AudioSource& s) { return s.Volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); }, end,
      seconds);
}

#ifdef TOYPHONE_HAS_SPRITE_RENDERER
Tween FadeAlpha(SpriteRenderer& renderer, float end, float seconds) { return FadeAlphaOf(renderer, end, seconds); }
Tween FadeColor(SpriteRenderer& renderer, Color end, float seconds) { return FadeColorOf(renderer, end, seconds); }
#endif

#ifdef TOYPHONE_HAS_UI
Tween FadeAlpha(Image& image, float end, float seconds) { return FadeAlphaOf(image, end, seconds); }
Tween FadeColor(Image& image, Color end, float seconds) { return FadeColorOf(image, end, seconds); }

Tween AnchoredX(RectTransform& rect, float x, float seconds) {
  return ToMember<float>(
      rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float v) {
        Vector2 p = r.AnchoredPosition();
        p.x = v;
        r.SetAnchoredPosition(p);
      },
      x, seconds);
}

Tween AnchoredY(RectTransform& rect, float y, float seconds) {
  return ToMember<float>(
      rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float v) {
        Vector2 p = r.AnchoredPosition();
        p.y = v;
        r.SetAnchoredPosition(p);
      },
      y, seconds);
}
#endif

}  // namespace engine
