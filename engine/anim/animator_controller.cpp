/*
 * Builds an AnimatorController from JSON and samples its tracks. Loading runs from resource path
 * to file to JSON document to Parse, whose helpers each read one level: state, track, property and
 * value. The helpers report bad input by throwing; Parse turns any standard exception into one log
 * line and a null result, so callers get a complete controller or none. Sample depends on what
 * ReadTrack leaves behind: at least one key, in order of time.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

using nlohmann::json;

/// Lets the scene files' value readers read a controller's values, which
/// never name objects.
class NoObjects : public BindContext {
 public:
  void Defer(std::function<void()> resolve) override { resolve(); }
  SceneObject* FindObject(const std::string&) override { return nullptr; }
  std::string Where() const override { return "controller"; }
};

AnimatedProperty ReadProperty(const json& j) {
  static const std::pair<const char*, AnimatedProperty> names[] = {
      {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
      {"scale", AnimatedProperty::Scale},       {"color", AnimatedProperty::Color},
      {"alpha", AnimatedProperty::Alpha},
  };
  if (j.is_string()) {
    for (const auto& [name, property] : names) {
      if (j.get<std::string>() == name) return property;
    }
  }
  throw std::runtime_error("unknown property " + j.dump());
}

// The property decides which JSON shape is read. Unused places are zero, so Sample can blend all
// four numbers without knowing the property.
std::array<float, 4> ReadValue(const json& j, AnimatedProperty property) {
  NoObjects context;
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: {
      Vector3 v;
      FieldCodec<Vector3>::Read(j, v, context);
      return {v.x, v.y, v.z, 0};
    }
    case AnimatedProperty::Color: {
      Color c;
      FieldCodec<Color>::Read(j, c, context);
      return {c.r, c.g, c.b, c.a};
    }
    default: {
      float f = 0;
      FieldCodec<float>::Read(j, f, context);
      return {f, 0, 0, 0};
    }
  }
}

// Also rejects a value that isn't an object, so callers may pass unchecked JSON and, once a call
// has succeeded, use contains() and at() on the same value.
const json& Member(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error(std::string("missing \"") + key + "\"");
  return j.at(key);
}

AnimationTrack ReadTrack(const json& j) {
  AnimationTrack track;
  const json& path = Member(j, "path");
  if (!path.is_string()) throw std::runtime_error("a track's \"path\" is not a text");
  track.path = path.get<std::string>();
  track.property = ReadProperty(Member(j, "property"));
  const json& keys = Member(j, "keys");
  if (!keys.is_array() || keys.empty()) throw std::runtime_error("track '" + track.path + "' has no keys");
  for (const json& key : keys) {
    Keyframe frame;
    frame.time = detail::ReadNumber(Member(key, "time"));
    frame.value = ReadValue(Member(key, "value"), track.property);
    track.keys.push_back(frame);
  }
  // Stable, so keys sharing a time keep their file order and can make a jump: with keys at 0, 1, 1
  // and 2, times just before 1 approach the first key at 1, and time 1 itself gives the second.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return track;
}

AnimatorState ReadState(const std::string& name, const json& j) {
  AnimatorState state;
  state.name = name;
  const json& tracks = Member(j, "tracks");
  if (!tracks.is_array()) throw std::runtime_error("state '" + name + "': \"tracks\" is not a list");
  for (const json& track : tracks) {
    try {
      state.tracks.push_back(ReadTrack(track));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("state '" + name + "': " + e.what());
    }
  }
  // A given length stands on its own, with negatives raised to 0. Otherwise the state lasts until
  // its latest key: tracks ending at 0.5 and 1.2 give 1.2, and no tracks give 0.
  if (j.contains("length")) {
    state.length = std::max(0.0f, detail::ReadNumber(j.at("length")));
  } else {
    for (const AnimationTrack& track : state.tracks) state.length = std::max(state.length, track.keys.back().time);
  }
  return state;
}

}  // namespace

std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // For a time strictly between the first and last key, the first later key has a predecessor and
  // the two times differ, so f is well defined. With 10 at time 1 and 20 at time 3, time 1.5 gives
  // f = 0.25 and 12.5. Rotation blends as a plain number too: halfway from 350 to 10 is 180.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float f = (time - a.time) / (b.time - a.time);
  std::array<float, 4> value;
  for (size_t i = 0; i < value.size(); ++i) value[i] = a.value[i] * (1 - f) + b.value[i] * f;
  return value;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& data, const std::string& source) {
  try {
    auto controller = std::make_shared<AnimatorController>();
    controller->_source = source;
    const json& states = Member(data, "states");
    if (!states.is_object() || states.empty()) throw std::runtime_error("\"states\" has no states");
    // nlohmann::json keeps object members sorted by key, so state indices follow the order of the
    // names, not of the file.
    for (auto it = states.begin(); it != states.end(); ++it) {
      controller->_states.push_back(ReadState(it.key(), it.value()));
    }
    // Turns a state name into its index, so it can only run once the states are read; an unknown
    // or non-text name throws.
    auto find = [&](const json& name, const char* what) {
      for (size_t i = 0; i < controller->_states.size(); ++i) {
        if (name.is_string() && controller->_states[i].name == name.get<std::string>()) return i;
      }
      throw std::runtime_error(std::string(what) + " names no state: " + name.dump());
    };
    controller->_default = find(Member(data, "default"), "\"default\"");
    if (data.contains("triggers")) {
      const json& triggers = data.at("triggers");
      if (!triggers.is_object()) throw std::runtime_error("\"triggers\" is not an object");
      for (auto it = triggers.begin(); it != triggers.end(); ++it) {
        controller->_triggers[it.key()] = find(it.value(), ("trigger '" + it.key() + "'").c_str());
      }
    }
    return controller;
  } catch (const std::exception& e) {
    // nlohmann's own exceptions derive from std::exception, not std::runtime_error, so the wider
    // catch is needed to cover them too.
    Log::Warning(source + ": " + e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Warning(file.string() + ": cannot be read");
    return nullptr;
  }
  // The false turns parse exceptions off; a syntax error comes back as a discarded value instead.
  json data = json::parse(in, nullptr, false);
  if (data.is_discarded()) {
    Log::Warning(file.string() + ": not valid JSON");
    return nullptr;
  }
  return Parse(data, file.string());
}

int AnimatorController::TriggerState(const std::string& trigger) const {
  auto it = _triggers.find(trigger);
  return it == _triggers.end() ? -1 : static_cast<int>(it->second);
}

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(const std::string& resourcePath) {
  std::optional<std::filesystem::path> file = ResourcePath(resourcePath, {".json"});
  if (!file) Log::Warning("no animator '" + resourcePath + "' under " + ResourceRoot().string());
  return file ? AnimatorController::LoadFile(*file) : nullptr;
}

}  // namespace engine
