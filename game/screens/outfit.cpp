/*
 * Puts an outfit on a character by setting one attachment in each of four skeleton slots, with
 * each slot guarded on its own.
 */
#include "game/screens/outfit.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/skeletal_animation.h"

namespace game {

void Dress(engine::SkeletalAnimation& character, const Outfit& outfit) {
  // Both boot slots take the same attachment. The table points into `outfit`, so it must not
  // outlive this call.
  const std::pair<const char*, const std::string*> wear[] = {
      {"boot1", &outfit.boots}, {"boot2", &outfit.boots}, {"head_bow", &outfit.bow}, {"dress", &outfit.dress}};
  // The lambda below copies slot and attachment by name because C++17 does not let it capture
  // structured bindings directly.
  for (const auto& [slot, attachment] : wear) {
    // One missing piece leaves the rest of the outfit on.
    engine::Guard([&, slot = slot, attachment = attachment] { character.Skeleton().SetAttachment(slot, *attachment); },
                  [&] { return "dressing '" + character.Object().Path() + "'"; });
  }
}

}  // namespace game
