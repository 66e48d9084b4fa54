/*
 * Evaluates keyed timelines at a moment and writes the results into a skeleton. For each timeline
 * the key in force is looked up first; an attachment key then names what its slot shows, while
 * other kinds are blended towards the next key and combined with the setup data. Properties that
 * no timeline drives are left as they are, so the caller resets the pose first and can then apply
 * several animations in turn, a later one winning where both drive the same property.
 */
#include "engine/skeleton/animation_data.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

/// The key in force at `time`: the last one at or before it.
size_t KeyAt(const std::vector<TimelineKey>& keys, float time) {
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& key) { return t < key.time; });
  // The search gives the first key strictly after `time`, so the one before it is in force: with
  // keys at 0, 1 and 2, time 1 gives index 1. For a time before the first key the subtraction
  // would wrap round, so Apply skips such timelines before calling.
  return static_cast<size_t>(after - keys.begin()) - 1;
}

std::array<float, 4> ValueAt(const std::vector<TimelineKey>& keys, size_t i, float time) {
  const TimelineKey& key = keys[i];
  if (key.curve == Curve::Stepped || i + 1 == keys.size()) return key.value;
  const TimelineKey& next = keys[i + 1];
  float span = next.time - key.time;
  float t = span > 0 ? (time - key.time) / span : 1;
  std::array<float, 4> v;
  // From 10 at 1 s to 30 at 3 s, time 1.5 gives t = 0.25 and the value 15.
  for (size_t c = 0; c < 4; ++c) v[c] = key.value[c] + (next.value[c] - key.value[c]) * t;
  return v;
}

}  // namespace

void AnimationData::Apply(Skeleton& skeleton, float time) const {
  for (const Timeline& line : timelines) {
    if (line.keys.empty() || time < line.keys.front().time) continue;
    size_t i = KeyAt(line.keys, time);
    if (line.kind == TimelineKind::Attachment) {
      Slot& slot = skeleton.Slots()[line.target];
      const std::string& name = line.keys[i].attachment;
      // Attachments outlast ResetPose, so the one set in an earlier frame may still be here;
      // comparing names first saves looking it up again.
      const Attachment* shown = slot.GetAttachment();
      if (name.empty()) {
        slot.SetAttachment(nullptr);
      } else if (!shown || shown->name != name) {
        // The file names only attachments that some skin has; one missing
        // from the skin in use leaves the slot as it is.
        if (auto found = skeleton.GetAttachment(line.target, name)) slot.SetAttachment(std::move(found));
      }
      continue;
    }
    std::array<float, 4> v = ValueAt(line.keys, i, time);
    switch (line.kind) {
      case TimelineKind::Rotate: {
        Bone& bone = skeleton.Bones()[line.target];
        // Degrees are blended as plain numbers, so keys of 350 and 10 pass through 180, not
        // through 0.
        bone.rotation = bone.Data().rotation + v[0];
        break;
      }
      case TimelineKind::Translate: {
        Bone& bone = skeleton.Bones()[line.target];
        bone.x = bone.Data().x + v[0];
        bone.y = bone.Data().y + v[1];
        break;
      }
      case TimelineKind::Scale: {
        Bone& bone = skeleton.Bones()[line.target];
        bone.scaleX = bone.Data().scaleX * v[0];
        bone.scaleY = bone.Data().scaleY * v[1];
        break;
      }
      case TimelineKind::Color: skeleton.Slots()[line.target].color = {v[0], v[1], v[2], v[3]}; break;
      case TimelineKind::Attachment: break;
    }
  }
}

void AnimationData::RestoreAttachments(Skeleton& skeleton) const {
  for (const Timeline& line : timelines) {
    if (line.kind != TimelineKind::Attachment) continue;
    skeleton.Slots()[line.target].SetToSetupAttachment();
  }
}

}  // namespace engine
