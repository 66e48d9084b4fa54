// A named animation of a skeleton: timelines of keys that turn bones, move
// and scale them, and change what slots show and their colour.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

enum class TimelineKind { Rotate, Translate, Scale, Attachment, Color };
/// How a key leads to the next one: a straight blend, or holding its value.
enum class Curve { Linear, Stepped };

struct TimelineKey {
  float time = 0;
  Curve curve = Curve::Linear;
  std::array<float, 4> value{};  // rotate: degrees; translate, scale: x, y; colour: r, g, b, a
  std::string attachment;        // attachment timelines: the name shown, "" for none
};

struct Timeline {
  TimelineKind kind = TimelineKind::Rotate;
  int target = 0;                 // the bone's index for bone timelines, the slot's for slot timelines
  std::vector<TimelineKey> keys;  // by time
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;

  /// Poses `skeleton` at `time` seconds into the animation, over its setup
  /// values: rotate and translate add to them, scale multiplies them, colour
  /// and attachment replace what the slot has. A timeline does nothing
  /// before its first key and holds its last key after the end.
  void Apply(Skeleton& skeleton, float time) const;
  /// Puts every slot that an attachment timeline drives back on its setup
  /// attachment (when the animation stops playing).
  void RestoreAttachments(Skeleton& skeleton) const;
};

}  // namespace engine
