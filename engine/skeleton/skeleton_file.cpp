/*
 * Turns the JSON text of a skeleton into checked SkeletonData and caches loaded data by resource
 * path. Load finds the file and passes its text to ReadSkeletonData, whose FileReader goes through
 * bones, slots, skins and animations in that order, since each part refers by name to the ones
 * before it. Names become indices on the way, so an unknown one stops the read at once. Any error
 * is thrown through Fail with the path of elements being read, and Load turns it into a logged
 * warning and nullptr.
 */
#include "engine/skeleton/skeleton_file.h"

#include "engine/platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Size of a sprite attachment that names no size and whose picture isn't there.
constexpr float kUnknownPictureSize = 0.5f;

SpriteLoader& CurrentSpriteLoader() {
  // Kept inside the function so that it is ready on first use, whatever the order of start-up. The
  // reference returned lets SetSpriteLoader assign to it.
  static SpriteLoader loader = nullptr;
  return loader;
}

// FieldCodec wants a binding context; a skeleton file has no objects to bind.
class NoObjects : public BindContext {
 public:
  // Runs at once, because As returns its result straight after the read and a later resolve would
  // miss it.
  void Defer(std::function<void()> resolve) override { resolve(); }
  SceneObject* FindObject(const std::string&) override { return nullptr; }
  std::string Where() const override { return {}; }
};

const std::map<std::string, TimelineKind>& TimelineKinds() {
  static const std::map<std::string, TimelineKind> kinds = {{"rotate", TimelineKind::Rotate},
                                                            {"translate", TimelineKind::Translate},
                                                            {"scale", TimelineKind::Scale},
                                                            {"attachment", TimelineKind::Attachment},
                                                            {"color", TimelineKind::Color}};
  return kinds;
}

bool IsBoneTimeline(TimelineKind kind) {
  return kind == TimelineKind::Rotate || kind == TimelineKind::Translate || kind == TimelineKind::Scale;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// Reads one file, keeping the element it is in for messages.
class FileReader {
 public:
  // One reader serves one file: the element stack and the data pointer belong to a single Read.
  explicit FileReader(std::string file) : _file(std::move(file)) {}

  std::shared_ptr<SkeletonData> Read(std::string_view text) {
    json root;
    try {
      root = json::parse(text);
    } catch (const json::exception& e) {
      Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) Fail("expected an object with \"bones\", \"slots\", \"skins\" and \"animations\"");
    // Unknown keys are errors here and in the elements below, so a misspelt optional key is
    // reported instead of quietly leaving its default in force.
    OnlyKeys(root, {"bones", "slots", "skins", "animations"});
    auto data = std::make_shared<SkeletonData>();
    data->name = std::filesystem::path(_file).stem().string();
    // A borrowed pointer for the lookups by name made while reading; the local shared_ptr owns the
    // data. It has to be set before ReadBones, which already searches and appends through it.
    _data = data.get();
    ReadBones(Require(root, "bones"));
    if (root.contains("slots")) ReadSlots(root["slots"]);
    // Runs even when the file has no skins, because ReadSkins also creates the default skin that
    // SkeletonData::DefaultSkin takes from the front of the list.
    ReadSkins(root.contains("skins") ? root["skins"] : json::object());
    // Has to wait for the skins: slots are read first and their attachment names can't be looked
    // up until now.
    CheckSetupAttachments();
    if (root.contains("animations")) ReadAnimations(root["animations"]);
    return data;
  }

 private:
  /// Names an element for the messages of everything read inside it.
  class Scope {
   public:
    // Pushes a label for as long as the scope lives, so nested scopes build up the path that Where
    // prints. Scopes must end in reverse order of their making, which local variables do by
    // themselves.
    Scope(FileReader& reader, std::string label) : _reader(reader) { _reader._where.push_back(std::move(label)); }
    // Also runs while an exception unwinds; the message is unharmed, as Fail put it together
    // before throwing.
    ~Scope() { _reader._where.pop_back(); }
    void Rename(std::string label) { _reader._where.back() = std::move(label); }

   private:
    FileReader& _reader;
  };

  /// "girl.json: animation 'happy' timeline 2"
  std::string Where() const {
    std::string where = _file;
    // The first label follows a colon and the rest a space: "girl.json" with "skin 'red'" and
    // "slot 'arm'" gives "girl.json: skin 'red' slot 'arm'".
    for (size_t i = 0; i < _where.size(); ++i) where += (i == 0 ? ": " : " ") + _where[i];
    return where;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::string line = Where() + ": " + what;
    // Parser messages and names taken from the file can hold line breaks, and the error is
    // promised to be one line.
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    throw std::runtime_error(line);
  }

  void OnlyKeys(const json& object, const std::vector<std::string_view>& keys) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) Fail("unknown key " + Quoted(it.key()));
    }
  }

  const json& Require(const json& object, const char* key) const {
    // The check has to come first: operator[] on a const json object must not be given a key that
    // is absent.
    if (!object.contains(key)) Fail(std::string("missing \"") + key + "\"");
    return object[key];
  }

  template <class T>
  T As(const json& value, const char* key) const {
    T result{};
    NoObjects context;
    try {
      // The codec knows neither the key nor the element, so its error is caught here and thrown
      // again through Fail with both added.
      FieldCodec<T>::Read(value, result, context);
    } catch (const std::runtime_error& e) {
      Fail(std::string("\"") + key + "\": " + e.what());
    }
    return result;
  }

  template <class T>
  T Get(const json& object, const char* key, T fallback) const {
    // The fallback stands in only for an absent key. A key that is present with a bad value, null
    // included if the codec refuses it, goes through As and isn't replaced.
    return object.contains(key) ? As<T>(object[key], key) : fallback;
  }

  template <class T>
  T Need(const json& object, const char* key) const {
    return As<T>(Require(object, key), key);
  }

  float Positive(const json& object, const char* key) const {
    float v = Need<float>(object, key);
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (!(v > 0)) Fail(std::string("\"") + key + "\" must be more than 0");
    return v;
  }

  const json& List(const json& value, const char* what) const {
    if (!value.is_array()) Fail(std::string("\"") + what + "\" must be a list");
    return value;
  }

  const json& Object(const json& value, const std::string& what) const {
    if (!value.is_object()) Fail(what + " must be an object");
    return value;
  }

  int BoneIndex(const std::string& name) const {
    int i = _data->FindBoneIndex(name);
    if (i < 0) Fail("unknown bone " + Quoted(name));
    return i;
  }

  int SlotIndex(const std::string& name) const {
    int i = _data->FindSlotIndex(name);
    if (i < 0) Fail("unknown slot " + Quoted(name));
    return i;
  }

  /// Reads a list of elements with unique names, each an object of `keys`;
  /// its messages say "bone 'arm'" (or "bone 3" before the name is known).
  template <class Read>
  void ReadNamed(const json& list, const char* listKey, const std::string& kind,
                 const std::vector<std::string_view>& keys, const std::function<bool(const std::string&)>& taken,
                 Read read) {
    List(list, listKey);
    for (size_t i = 0; i < list.size(); ++i) {
      // The label starts with the position, counted from 0, so an element without a usable name
      // can still be found in the file; it changes to the name as soon as that is read.
      Scope scope(*this, kind + " " + std::to_string(i));
      const json& item = Object(list[i], "a " + kind);
      std::string name = Need<std::string>(item, "name");
      scope.Rename(kind + " " + Quoted(name));
      OnlyKeys(item, keys);
      // `taken` must search the same list that `read` appends to. As `read` comes last, an element
      // is compared with the earlier ones and never with itself.
      if (taken(name)) Fail("a second " + kind + " of that name");
      read(std::move(name), item);
    }
  }

  void ReadBones(const json& bones) {
    // Only an empty list is caught here; a value that isn't a list goes on to ReadNamed, which
    // reports that.
    if (bones.is_array() && bones.empty()) Fail("\"bones\" is empty: a skeleton needs a root bone");
    ReadNamed(
        bones, "bones", "bone", {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"},
        [&](const std::string& name) { return _data->FindBoneIndex(name) >= 0; },
        [&](std::string name, const json& b) {
          BoneData bone;
          bone.name = std::move(name);
          // A null parent means the same as none: the index stays -1 and the bone is a root.
          if (b.contains("parent") && !b["parent"].is_null()) {
            std::string parent = As<std::string>(b["parent"], "parent");
            // Only bones already appended can be found, so a parent's index is always lower than
            // its child's, and a bone can't be its own ancestor. With "hip" then "arm" under
            // "hip", arm gets parent 0; in the opposite order the read fails.
            bone.parent = _data->FindBoneIndex(parent);
            if (bone.parent < 0) Fail("unknown parent " + Quoted(parent) + " (parents come before their children)");
          }
          bone.x = Get(b, "x", 0.0f);
          bone.y = Get(b, "y", 0.0f);
          bone.rotation = Get(b, "rotation", 0.0f);
          bone.scaleX = Get(b, "scaleX", 1.0f);
          bone.scaleY = Get(b, "scaleY", 1.0f);
          _data->bones.push_back(std::move(bone));
        });
  }

  void ReadSlots(const json& slots) {
    ReadNamed(
        slots, "slots", "slot", {"name", "bone", "color", "attachment"},
        [&](const std::string& name) { return _data->FindSlotIndex(name) >= 0; },
        [&](std::string name, const json& s) {
          SlotData slot;
          slot.name = std::move(name);
          slot.bone = BoneIndex(Need<std::string>(s, "bone"));
          slot.color = Get(s, "color", Color::White());
          // Null counts as absent and leaves the name empty, which is how a slot shows nothing at
          // setup.
          if (s.contains("attachment") && !s["attachment"].is_null()) {
            slot.attachment = As<std::string>(s["attachment"], "attachment");
          }
          _data->slots.push_back(std::move(slot));
        });
  }

  void ReadSkins(const json& skins) {
    Object(skins, "\"skins\"");
    // Goes in first whether or not the file has it, because searches through the skins rely on the
    // default one leading.
    _data->skins.push_back({.name = "default", .slots = {}});
    for (auto it = skins.begin(); it != skins.end(); ++it) {
      // Skipped here since it is already in the list. Iteration follows the JSON object's sorted
      // keys, not the file's order: "red", "default", "blue" end up as default, blue, red.
      if (it.key() != "default") _data->skins.push_back({.name = it.key(), .slots = {}});
    }
    for (Skin& skin : _data->skins) {
      // Gives every skin one map per slot, even a skin that fills few of them, so ReadSkin can
      // index by slot without a bounds check. This needs the slots to be complete.
      skin.slots.resize(_data->slots.size());
      if (skins.contains(skin.name)) ReadSkin(skin, skins[skin.name]);
    }
  }

  void ReadSkin(Skin& skin, const json& slots) {
    Scope scope(*this, "skin " + Quoted(skin.name));
    Object(slots, "a skin");
    for (auto s = slots.begin(); s != slots.end(); ++s) {
      Scope slotScope(*this, "slot " + Quoted(s.key()));
      int slot = SlotIndex(s.key());
      Object(s.value(), "the attachments of a slot");
      for (auto a = s.value().begin(); a != s.value().end(); ++a) {
        Scope attachmentScope(*this, "attachment " + Quoted(a.key()));
        skin.slots[slot][a.key()] = std::make_shared<const Attachment>(ReadAttachment(a.key(), a.value()));
      }
    }
  }

  Attachment ReadAttachment(const std::string& name, const json& a) {
    Object(a, "an attachment");
    std::string type = Need<std::string>(a, "type");
    Affine placement = Affine::Compose({Get(a, "x", 0.0f), Get(a, "y", 0.0f)}, Get(a, "rotation", 0.0f),
                                       {Get(a, "scaleX", 1.0f), Get(a, "scaleY", 1.0f)});
    Color color = Get(a, "color", Color::White());
    // Adds the keys common to all types to a type's own ones. Each branch calls it for itself, so
    // a key of another type is refused: "radius" is fine on a circle but an unknown key on a rect.
    auto only = [&](std::vector<std::string_view> own) {
      own.insert(own.end(), {"type", "x", "y", "rotation", "scaleX", "scaleY", "color"});
      OnlyKeys(a, own);
    };
    if (type == "sprite") {
      only({"path", "width", "height"});
      return ReadPicture(name, a, placement, color);
    }
    if (type == "rect" || type == "ellipse") {
      only({"width", "height"});
      Vector2 size{Positive(a, "width"), Positive(a, "height")};
      auto kind = type == "rect" ? ShapeKind::Rect : ShapeKind::Ellipse;
      return Attachment::Shape(name, Attachment::Outline(kind, size, 0), placement, color);
    }
    if (type == "roundedRect") {
      only({"width", "height", "radius"});
      Vector2 size{Positive(a, "width"), Positive(a, "height")};
      float radius = Get(a, "radius", 0.0f);
      return Attachment::Shape(name, Attachment::Outline(ShapeKind::RoundedRect, size, radius), placement, color);
    }
    if (type == "circle") {
      only({"radius"});
      // A circle is an ellipse with equal sides, and outlines take full sizes: radius 0.25 gives
      // 0.5 by 0.5.
      float diameter = 2 * Positive(a, "radius");
      return Attachment::Shape(name, Attachment::Outline(ShapeKind::Ellipse, {diameter, diameter}, 0), placement,
                               color);
    }
    if (type == "polygon") {
      only({"points"});
      auto points = Need<std::vector<Vector2>>(a, "points");
      // Checked before the points are moved into the shape, so a bad outline never becomes an
      // attachment.
      if (!Attachment::IsConvex(points)) Fail("\"points\" must outline a convex polygon of 3 or more corners");
      return Attachment::Shape(name, std::move(points), placement, color);
    }
    Fail("unknown type " + Quoted(type) + " (sprite, rect, roundedRect, ellipse, circle or polygon)");
  }

  Attachment ReadPicture(const std::string& name, const json& a, const Affine& placement, Color color) {
    std::string path = Need<std::string>(a, "path");
    std::shared_ptr<Sprite> sprite;
    if (SpriteLoader load = CurrentSpriteLoader()) {
      sprite = load(path);  // without one (the loader said why), a plain quad
    }
    // Width and height override the picture's own size separately. If the picture is missing and
    // only width 2 is given, the quad is 2 by 0.5.
    Vector2 natural = sprite ? sprite->Size() : Vector2{kUnknownPictureSize, kUnknownPictureSize};
    Vector2 size{a.contains("width") ? Positive(a, "width") : natural.x,
                 a.contains("height") ? Positive(a, "height") : natural.y};
    return Attachment::Picture(name, path, sprite.get(), size, placement, color);
  }

  void CheckSetupAttachments() {
    for (const SlotData& slot : _data->slots) {
      // A name passes when any skin has it for this slot, not just the default one, so an outfit
      // may supply a piece that the default skin lacks.
      if (slot.attachment.empty() || _data->FindAttachment(slot.name, slot.attachment)) continue;
      Scope scope(*this, "slot " + Quoted(slot.name));
      Fail("no skin has its attachment " + Quoted(slot.attachment));
    }
  }

  void ReadAnimations(const json& animations) {
    ReadNamed(
        animations, "animations", "animation", {"name", "duration", "timelines"},
        [&](const std::string& name) { return _data->FindAnimation(name) != nullptr; },
        [&](std::string name, const json& a) {
          AnimationData animation;
          animation.name = std::move(name);
          float last = 0;
          if (a.contains("timelines")) {
            const json& timelines = List(a["timelines"], "timelines");
            for (size_t t = 0; t < timelines.size(); ++t) {
              Scope scope(*this, "timeline " + std::to_string(t));
              const Timeline& line = animation.timelines.emplace_back(ReadTimeline(timelines[t]));
              // The last key is the latest one, because ReadTimeline refuses keys that go back in
              // time.
              if (!line.keys.empty()) last = std::max(last, line.keys.back().time);
            }
          }
          // Without a duration the animation ends at its latest key: timelines ending at 0.8 and
          // 1.2 give 1.2, and no keys give 0. A duration in the file wins even when it is shorter
          // than that.
          animation.duration = Get(a, "duration", last);
          if (animation.duration < 0) Fail("\"duration\" must not be negative");
          _data->animations.push_back(std::move(animation));
        });
  }

  Timeline ReadTimeline(const json& t) {
    Object(t, "a timeline");
    std::string type = Need<std::string>(t, "type");
    auto kind = TimelineKinds().find(type);
    if (kind == TimelineKinds().end()) {
      Fail("unknown type " + Quoted(type) + " (rotate, translate, scale, attachment or color)");
    }
    Timeline line{.kind = kind->second, .target = 0, .keys = {}};
    // The kind decides what `target` indexes, bones or slots, so the two must be read together. It
    // is set before the keys because ReadKey looks up attachments by the target slot.
    if (IsBoneTimeline(line.kind)) {
      OnlyKeys(t, {"type", "bone", "keys"});
      line.target = BoneIndex(Need<std::string>(t, "bone"));
    } else {
      OnlyKeys(t, {"type", "slot", "keys"});
      line.target = SlotIndex(Need<std::string>(t, "slot"));
    }
    const json& keys = List(Require(t, "keys"), "keys");
    for (size_t k = 0; k < keys.size(); ++k) {
      Scope scope(*this, "key " + std::to_string(k));
      line.keys.push_back(ReadKey(line, Object(keys[k], "a key")));
      // Equal times are allowed, which permits a jump at one moment: 0, 0.5, 0.5 passes, while 0,
      // 0.5, 0.3 fails at key 2.
      if (k > 0 && line.keys[k].time < line.keys[k - 1].time) Fail("its time comes before the key before it");
    }
    return line;
  }

  TimelineKey ReadKey(const Timeline& line, const json& k) {
    TimelineKey key;
    key.time = Need<float>(k, "time");
    if (key.time < 0) Fail("\"time\" must not be negative");
    const json& value = Require(k, "value");
    if (line.kind == TimelineKind::Attachment) {
      OnlyKeys(k, {"time", "value"});
      // Attachments can't be blended, so their keys are stepped and "curve" isn't an accepted key
      // for them.
      key.curve = Curve::Stepped;
      // Null leaves the attachment name at its default and skips the lookup; any text, even "",
      // has to name an attachment that some skin has for the slot.
      if (value.is_null()) return key;
      key.attachment = As<std::string>(value, "value");
      if (!_data->FindAttachment(_data->slots[line.target].name, key.attachment)) {
        Fail("no skin has the attachment " + Quoted(key.attachment) + " for slot " +
             Quoted(_data->slots[line.target].name));
      }
      return key;
    }
    OnlyKeys(k, {"time", "value", "curve"});
    std::string curve = Get<std::string>(k, "curve", "linear");
    if (curve != "linear" && curve != "stepped") Fail("\"curve\" must be \"linear\" or \"stepped\"");
    key.curve = curve == "stepped" ? Curve::Stepped : Curve::Linear;
    switch (line.kind) {
      case TimelineKind::Rotate: key.value[0] = As<float>(value, "value"); break;
      case TimelineKind::Translate:
      case TimelineKind::Scale: {
        Vector2 v = As<Vector2>(value, "value");
        // Kinds share one array of four numbers: rotation uses the first, translate and scale the
        // first two, and colour all four as r, g, b, a.
        key.value = {v.x, v.y, 0, 0};
        break;
      }
      case TimelineKind::Color: {
        Color c = As<Color>(value, "value");
        key.value = {c.r, c.g, c.b, c.a};
        break;
      }
      // Never reached, as attachment keys returned above.
      case TimelineKind::Attachment: break;
    }
    return key;
  }

  std::string _file;
  std::vector<std::string> _where;
  SkeletonData* _data = nullptr;
};

}  // namespace

void SetSpriteLoader(SpriteLoader loader) { CurrentSpriteLoader() = loader; }

std::shared_ptr<SkeletonData> ReadSkeletonData(std::string_view text, const std::string& fileName) {
  return FileReader(fileName).Read(text);
}

std::shared_ptr<SkeletonData> AssetLoader<SkeletonData>::Load(const std::string& resourcePath) {
  // Weak pointers let data go once its last user drops it; the next Load then reads the file
  // again.
  static std::map<std::string, std::weak_ptr<SkeletonData>> loaded;
  // A new path gets an empty entry here, whose lock gives null just as an expired one does.
  if (auto shared = loaded[resourcePath].lock()) return shared;
  std::optional<std::filesystem::path> file = ResourcePath(resourcePath, {".json"});
  if (!file) {
    Log::Warning("no skeleton '" + resourcePath + "' under " + ResourceRoot().string());
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("the skeleton '" + file->string() + "' can't be read");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto data = ReadSkeletonData(text.str(), file->filename().string());
    // Stored only after a successful read, so a path that failed is tried again on the next call.
    loaded[resourcePath] = data;
    return data;
  } catch (const std::exception& e) {
    Log::Warning(e.what());
    return nullptr;
  }
}

}  // namespace engine
