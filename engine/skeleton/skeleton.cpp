/*
 * Holds the changeable pose of one character over shared, constant data, and turns it into world
 * transforms and quads. Local bone values and slot colours are written from outside, after which
 * UpdateWorldTransforms has to run before AppendQuads, which reads only the world transforms.
 * Attachments are looked up in the current skin and then in the default one.
 */
#include "engine/skeleton/skeleton.h"

#include <stdexcept>

namespace engine {

Bone& Slot::GetBone() const { return _skeleton->Bones()[_data->bone]; }

void Slot::SetAttachment(const std::string& name) {
  if (name.empty()) {
    _attachment = nullptr;
    return;
  }
  auto found = _skeleton->GetAttachment(_index, name);
  if (!found) {
    throw std::runtime_error("skeleton '" + _skeleton->Data().name + "': slot '" + _data->name +
                             "' has no attachment '" + name + "'");
  }
  _attachment = std::move(found);
}

void Slot::SetToSetupAttachment() {
  const std::string& setup = _data->attachment;
  // A setup name that no skin in use has leaves the slot empty, where SetAttachment would throw.
  _attachment = setup.empty() ? nullptr : _skeleton->GetAttachment(_index, setup);
}

// The skin pointer is read through _data, so _data has to be initialised first; the skin belongs
// to the data and lives as long as it does.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)), _skin(&_data->DefaultSkin()) {
  _bones.reserve(_data->bones.size());
  for (size_t i = 0; i < _data->bones.size(); ++i) _bones.emplace_back(_data->bones[i], static_cast<int>(i));
  _slots.reserve(_data->slots.size());
  // Slots reach their bone and attachments through this skeleton, so it must stay at the same
  // address while they are in use.
  for (size_t i = 0; i < _data->slots.size(); ++i) _slots.emplace_back(*this, _data->slots[i], static_cast<int>(i));
  SetToSetupPose();
  UpdateWorldTransforms();
}

Bone* Skeleton::FindBone(const std::string& name) {
  int i = _data->FindBoneIndex(name);
  return i < 0 ? nullptr : &_bones[i];
}

Slot* Skeleton::FindSlot(const std::string& name) {
  int i = _data->FindSlotIndex(name);
  return i < 0 ? nullptr : &_slots[i];
}

void Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  if (_data->standIn) return;
  Slot* s = FindSlot(slot);
  if (!s) throw std::runtime_error("skeleton '" + _data->name + "' has no slot '" + slot + "'");
  s->SetAttachment(attachment);
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int slot, const std::string& name) const {
  // A skin needs to hold only what differs from the default. The second lookup is left out when
  // the default skin is the current one, as it would fail again.
  if (auto found = _skin->Find(slot, name)) return found;
  return _skin == &_data->DefaultSkin() ? nullptr : _data->DefaultSkin().Find(slot, name);
}

void Skeleton::SetSkin(const std::string& name) {
  if (_data->standIn) return;
  const Skin* skin = _data->FindSkin(name);
  if (!skin) throw std::runtime_error("skeleton '" + _data->name + "' has no skin '" + name + "'");
  _skin = skin;
  // Slots may still show attachments of the previous skin, so all are set up afresh; an unknown
  // name throws before anything changes.
  SetToSetupPose();
}

// Leaves attachments alone: this runs every frame, and one set by a call has to last beyond that
// frame.
void Skeleton::ResetPose() {
  for (Bone& bone : _bones) {
    const BoneData& d = bone.Data();
    bone.x = d.x;
    bone.y = d.y;
    bone.rotation = d.rotation;
    bone.scaleX = d.scaleX;
    bone.scaleY = d.scaleY;
  }
  for (Slot& slot : _slots) slot.color = slot.Data().color;
}

void Skeleton::SetToSetupPose() {
  ResetPose();
  for (Slot& slot : _slots) slot.SetToSetupAttachment();
}

void Skeleton::UpdateWorldTransforms() {
  // Each parent must come before its children in the bone list, or a child would be placed by its
  // parent's transform from the previous update. With a plain parent at x = 10, a child at x = 5
  // ends up at 15.
  for (Bone& bone : _bones) {
    Affine local = Affine::Compose({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
    int parent = bone.Data().parent;
    bone._world = parent < 0 ? local : _bones[parent]._world * local;
  }
}

void Skeleton::AppendQuads(std::vector<DrawQuad>& out) const {
  // Quads are added in slot order after whatever `out` already holds; empty slots add nothing.
  for (const Slot& slot : _slots) {
    if (const Attachment* a = slot.GetAttachment()) a->AppendQuads(slot.GetBone().World(), slot.color, out);
  }
}

}  // namespace engine
