// The states an Animator plays, read from a controller file
// (docs/animator-format.md): clips of keyframed tracks on the animator's
// object and its descendants, a default state that loops, and triggers
// that play a state once.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/kind_builder.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Color, Alpha };

/// A value at a time; x, y, z of a position or scale, r, g, b, a of a
/// colour, or one number (rotation, alpha) in the first place.
struct Keyframe {
  float time = 0;
  std::array<float, 4> value{};
};

struct AnimationTrack {
  std::string path;  // from the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;  // sorted by time, at least one

  /// The value at `time`: straight lines between keys, held before the
  /// first and after the last.
  std::array<float, 4> Sample(float time) const;
};

struct AnimatorState {
  std::string name;
  float length = 0;
  std::vector<AnimationTrack> tracks;
};

class AnimatorController {
 public:
  /// Reads a controller from its JSON form; on a bad one logs one error
  /// line starting with `source` and returns nullptr.
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& data, const std::string& source);
  /// Reads a controller file; nullptr (and one error line) when it can't.
  static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);

  const std::string& Source() const { return _source; }
  const std::vector<AnimatorState>& States() const { return _states; }
  size_t DefaultState() const { return _default; }
  /// The index of the state a trigger plays, or -1.
  int TriggerState(const std::string& trigger) const;

 private:
  std::string _source;
  std::vector<AnimatorState> _states;
  size_t _default = 0;
  std::map<std::string, size_t> _triggers;
};

/// Controllers by resource path without extension: "anim/arrow_wiggle" is
/// anim/arrow_wiggle.json under the resource root.
template <>
struct AssetLoader<AnimatorController> {
  static std::shared_ptr<AnimatorController> Load(const std::string& resourcePath);
};

}  // namespace engine
