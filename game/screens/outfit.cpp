#include "game/screens/outfit.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/skeletal_animation.h"

namespace game {

void Dress(engine::SkeletalAnimation& character, const Outfit& outfit) {
  const std::pair<const char*, const std::string*> wear[] = {
      {"boot1", &outfit.boots}, {"boot2", &outfit.boots}, {"head_bow", &outfit.bow}, {"dress", &outfit.dress}};
  for (const auto& [slotName, attachment] : wear) {
    auto* slot = character.Skeleton().FindSlot(slotName);
    if (!slot) {
      engine::Log::Error("character '" + character.Object().Path() + "' has no slot " + slotName);
      continue;
    }
    slot->SetAttachment(*attachment);
  }
}

}  // namespace game
