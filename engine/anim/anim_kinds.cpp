/*
 * Ties the names used in scene files to Animator's own member functions, so a speed given there
 * passes through SetSpeed's check too.
 */
#include "engine/anim/anim_kinds.h"

#include "engine/anim/animator.h"
#include "engine/io/kind_builder.h"

namespace engine {

void RegisterAnimKinds() {
  KindBuilder<Animator> animator("Animator");
  animator.Setter("controller", &Animator::SetController);
  animator.Property("speed", &Animator::SetSpeed)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("Rebind", &Animator::Rebind)
      .Register();
}

}  // namespace engine
