/*
 * Performs a single swap at start: it finds the slot on the object's own skeleton, looks up the
 * attachment in the other skeleton data, and sets it only when both exist.
 */
#include "game/toys/chimera.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace game {

void Chimera::Start() {
  auto* character = Object().GetComponent<engine::SkeletalAnimation>();
  // A missing character also leaves the slot null, so one test below covers all the ways the
  // lookup can fail.
  auto* slot = character ? character->Skeleton().FindSlot(targetSlot) : nullptr;
  auto attachment = skeletonDataSource ? skeletonDataSource->FindAttachmentByPath(attachmentPath) : nullptr;
  if (!slot || !attachment) {
    // A skeleton whose file couldn't be loaded has said so already.
    if (!skeletonDataSource || (character && character->SkeletonData().standIn)) return;
    engine::Log::Error(Describe() + ": no slot '" + targetSlot + "' or attachment '" + attachmentPath + "' to swap");
    return;
  }
  slot->SetAttachment(attachment);
}

void Chimera::RegisterKind() {
  engine::KindBuilder<Chimera>("Chimera")
      .Field("skeletonDataSource", &Chimera::skeletonDataSource)
      .Field("attachmentPath", &Chimera::attachmentPath)
      .Field("targetSlot", &Chimera::targetSlot)
      .Register();
}

}  // namespace game
