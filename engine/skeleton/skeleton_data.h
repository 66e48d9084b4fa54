// The shared, read-only description of a character read from its skeleton
// file: bones, slots in draw order, skins of attachments and animations.
// Loaded as an asset from "skeletons/<name>" (see docs/skeleton-format.md).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/animation_data.h"
#include "engine/skeleton/attachment.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone before it, -1 for a root
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  std::string attachment;  // shown at setup, "" for none
};

/// Attachments by slot and name.
struct Skin {
  std::string name;
  std::vector<std::map<std::string, std::shared_ptr<const Attachment>>> slots;  // by slot index

  std::shared_ptr<const Attachment> Find(int slot, const std::string& attachment) const;
};

struct SkeletonData {
  std::string name;                       // the file's name without extension, for messages
  std::vector<BoneData> bones;            // parents before their children
  std::vector<SlotData> slots;            // in draw order, back to front
  std::vector<Skin> skins;                // the first is "default"
  std::vector<AnimationData> animations;  // in file order
  // Stands in for a skeleton that couldn't be loaded (its loader logged
  // why): it has no slots and draws nothing, and it takes every animation,
  // skin and attachment name without a word, so its character is absent
  // and the game around it goes on.
  bool standIn = false;

  int FindBoneIndex(const std::string& bone) const;
  int FindSlotIndex(const std::string& slot) const;
  const Skin* FindSkin(const std::string& skin) const;
  const Skin& DefaultSkin() const { return skins.front(); }
  const AnimationData* FindAnimation(const std::string& animation) const;

  /// The attachment of that slot and name in the default skin, else in the
  /// first other skin that has one; nullptr when there is none.
  std::shared_ptr<const Attachment> FindAttachment(const std::string& slot, const std::string& name) const;
  /// The attachment of that slot and name in the named skin; nullptr when
  /// the skin, the slot or the attachment is unknown.
  std::shared_ptr<const Attachment> FindAttachment(const std::string& skin, const std::string& slot,
                                                   const std::string& name) const;
  /// By attachment path "<slot>/<attachment name>" ("dress/red/platie"):
  /// the text up to the first "/" names the slot. Looked up as the
  /// two-argument FindAttachment does.
  std::shared_ptr<const Attachment> FindAttachmentByPath(const std::string& path) const;
};

template <class A>
struct AssetLoader;

/// Skeleton data by resource path "skeletons/<name>" (a .json file under the
/// resource root); nullptr when there is no such file or it is bad (then
/// the reason is logged, naming the file and the element). Data already
/// loaded and still in use is shared.
template <>
struct AssetLoader<SkeletonData> {
  static std::shared_ptr<SkeletonData> Load(const std::string& resourcePath);
};

}  // namespace engine
