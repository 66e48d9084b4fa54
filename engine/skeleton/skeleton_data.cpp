/*
 * Looks up parts of the skeleton data by name, with linear scans that return the first match. An
 * unknown bone or slot gives -1, which Skin::Find answers with nullptr, so the attachment lookups
 * chain the two without a check in between. Skins and animations come back as pointers into the
 * data's own vectors, so they last only until those vectors grow or go away.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

std::shared_ptr<const Attachment> Skin::Find(int slot, const std::string& attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  auto it = slots[slot].find(attachment);
  return it == slots[slot].end() ? nullptr : it->second;
}

int SkeletonData::FindBoneIndex(const std::string& bone) const { return IndexByName(bones, bone); }

int SkeletonData::FindSlotIndex(const std::string& slot) const { return IndexByName(slots, slot); }

const Skin* SkeletonData::FindSkin(const std::string& skin) const {
  int i = IndexByName(skins, skin);
  return i < 0 ? nullptr : &skins[i];
}

const AnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
  int i = IndexByName(animations, animation);
  return i < 0 ? nullptr : &animations[i];
}

std::shared_ptr<const Attachment> SkeletonData::FindAttachment(const std::string& slot, const std::string& name) const {
  int index = FindSlotIndex(slot);
  for (const Skin& skin : skins) {
    // One index serves every skin, because each skin's slot list runs parallel to the data's
    // slots.
    if (auto found = skin.Find(index, name)) return found;
  }
  return nullptr;
}

std::shared_ptr<const Attachment> SkeletonData::FindAttachment(const std::string& skin, const std::string& slot,
                                                               const std::string& name) const {
  const Skin* s = FindSkin(skin);
  return s ? s->Find(FindSlotIndex(slot), name) : nullptr;
}

std::shared_ptr<const Attachment> SkeletonData::FindAttachmentByPath(const std::string& path) const {
  size_t cut = path.find('/');
  if (cut == std::string::npos) return nullptr;
  // "dress/red/platie" is cut at 5: slot "dress", name "red/platie", so names may contain slashes
  // but slots may not.
  return FindAttachment(path.substr(0, cut), path.substr(cut + 1));
}

}  // namespace engine
