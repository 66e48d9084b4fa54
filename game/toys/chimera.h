// Swaps one slot of its object's skeletal character to an attachment taken
// from other skeleton data, once, when it starts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
struct SkeletonData;
}

namespace game {

class Chimera : public engine::Component {
 public:
  std::shared_ptr<engine::SkeletonData> skeletonDataSource;  // where the attachment is looked up
  std::string attachmentPath;                                // the attachment's path in that data
  std::string targetSlot;                                    // the slot of the object's own skeleton

  /// A slot or attachment that can't be found is logged and nothing changes.
  void Start() override;

  static void RegisterKind();
};

}  // namespace game
