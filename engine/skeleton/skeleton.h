// One character's pose made from shared skeleton data: bones with their
// local values and world transforms, and slots with what they show and
// their colour. Animations write into it; it turns itself into quads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/skeleton/affine.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;

class Bone {
 public:
  Bone(const BoneData& data, int index) : _data(&data), _index(index) {}

  const BoneData& Data() const { return *_data; }
  int Index() const { return _index; }
  /// The bone's place in the skeleton's space, from the last UpdateWorldTransforms.
  const Affine& World() const { return _world; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local to the parent

 private:
  friend class Skeleton;
  const BoneData* _data;
  int _index;
  Affine _world;
};

class Slot {
 public:
  Slot(Skeleton& skeleton, const SlotData& data, int index) : _skeleton(&skeleton), _data(&data), _index(index) {}

  const SlotData& Data() const { return *_data; }
  int Index() const { return _index; }
  Bone& GetBone() const;

  /// What it shows; nullptr for nothing.
  const Attachment* GetAttachment() const { return _attachment.get(); }
  /// Shows the attachment of that name for this slot, from the skeleton's
  /// skin or else the default skin; "" shows nothing. Throws
  /// std::runtime_error naming the attachment when there is none of that name.
  void SetAttachment(const std::string& name);
  /// Shows an attachment from any skeleton data (it stays alive while
  /// shown); nullptr shows nothing.
  void SetAttachment(std::shared_ptr<const Attachment> attachment) { _attachment = std::move(attachment); }
  void SetAttachment(std::nullptr_t) { _attachment = nullptr; }
  /// Shows its setup attachment, from the skeleton's skin.
  void SetToSetupAttachment();

  Color color;

 private:
  Skeleton* _skeleton;
  const SlotData* _data;
  int _index;
  std::shared_ptr<const Attachment> _attachment;
};

class Skeleton {
 public:
  /// In its setup pose, with the default skin. `data` must not be null.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& Data() const { return *_data; }
  std::vector<Bone>& Bones() { return _bones; }
  /// In draw order, back to front.
  std::vector<Slot>& Slots() { return _slots; }
  /// nullptr when there is none of that name.
  Bone* FindBone(const std::string& name);
  Slot* FindSlot(const std::string& name);

  /// Slot `slot` shows the attachment `attachment` ("" for none); throws
  /// std::runtime_error naming whichever of the two is unknown.
  void SetAttachment(const std::string& slot, const std::string& attachment);
  /// The attachment of that name for slot `slot` in the skin, else in the
  /// default skin; nullptr when neither has one.
  std::shared_ptr<const Attachment> GetAttachment(int slot, const std::string& name) const;

  const Skin& GetSkin() const { return *_skin; }
  /// Uses the named skin and puts every slot on its setup attachment from
  /// it; throws std::runtime_error naming an unknown skin.
  void SetSkin(const std::string& name);

  /// Bones and slot colours back to their setup values; attachments stay.
  void ResetPose();
  /// ResetPose, and every slot back on its setup attachment.
  void SetToSetupPose();
  /// Works out every bone's world transform from its local values.
  void UpdateWorldTransforms();
  /// Adds the quads of every slot's attachment in draw order, in the
  /// skeleton's space (the object's local space).
  void AppendQuads(std::vector<DrawQuad>& out) const;

 private:
  std::shared_ptr<const SkeletonData> _data;
  const Skin* _skin;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
};

}  // namespace engine
