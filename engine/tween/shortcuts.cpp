#include "engine/tween/shortcuts.h"

namespace engine {

// The lambdas hold raw pointers: a tween calls them only while its target lives.

Tween ScaleTo(Transform& transform, Vector3 end, float seconds) {
  Transform* t = &transform;
  return To<Vector3>(transform, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
                     seconds);
}

Tween MoveY(Transform& transform, float worldY, float seconds) {
  Transform* t = &transform;
  return To<float>(
      transform, [t] { return t->Position().y; },
      [t](float y) {
        Vector3 p = t->Position();
        p.y = y;
        t->SetPosition(p);
      },
      worldY, seconds);
}

Tween LocalMoveTo(Transform& transform, Vector3 end, float seconds) {
  Transform* t = &transform;
  return To<Vector3>(transform, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
                     seconds);
}

}  // namespace engine
