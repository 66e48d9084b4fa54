/*
 * Turns the JSON text of a scene into live objects in a Scene. Text goes through a nesting check
 * and the parser, then a builder takes the document in three passes: it creates the object tree
 * with its components, reads the component fields, and runs the work those reads deferred. The
 * passes share a list of pending fields and a queue of deferred closures, which hold pointers into
 * the document and the new components, so both must stay in place until the build ends. The
 * engine's lifecycle is held throughout, and errors leave as one-line runtime errors that start
 * with the file name.
 */
#include "engine/io/scene_file.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper trees are mistakes; the limits keep every walk of the file shallow.
constexpr int kMaxObjectDepth = 64;
// Brackets of the whole text count here, not just objects. An object at depth d opens at bracket
// level 2d + 1 (the file's brace, the "objects" list, then a brace and a "children" list per
// level), so depth 64 needs 129 levels and leaves room for nested field values.
constexpr int kMaxTextDepth = 256;

// The component kind that an object's "rect" values go to (the UI's).
constexpr const char* kRectKind = "RectTransform";

// Each line break becomes one space, so the text keeps its length and "\r\n" turns into two
// spaces.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Cut at 60 bytes so that an overlong key or kind name can't swamp the message.
std::string Quoted(const std::string& text) { return "'" + text.substr(0, 60) + "'"; }

// Throws when an object holds a key that is not among `known`: a misspelt
// key would otherwise be ignored without a word.
void CheckKeys(const json& j, std::initializer_list<std::string_view> known, const std::string& what,
               const std::function<void(const std::string&)>& fail) {
  // A "comment" key passes in each place checked here, but not inside a component's "fields",
  // where BindFields looks every key up as a field. `j` must already be known to be an object,
  // since it.key() throws on a list.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = it.key() == "comment";
    for (std::string_view k : known) found = found || it.key() == k;
    if (!found) fail("unknown key " + Quoted(it.key()) + " in " + what);
  }
}

// Good for one build: the pending and deferred lists fill up during Build and aren't emptied
// afterwards.
class SceneBuilder final : public BindContext {
 public:
  SceneBuilder(Scene& scene, std::string file) : _scene(scene), _file(std::move(file)) {}

  void Build(const json& document) {
    auto fail = [&](const std::string& what) { Fail("", what); };
    // The order of the tests matters: operator[] on a const document must not be asked for a key
    // that is absent.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
      fail("a scene file is an object with a list \"objects\"");
    }
    CheckKeys(document, {"objects"}, "the file", fail);
    const json& roots = document["objects"];
    for (size_t i = 0; i < roots.size(); ++i) MakeObject(roots[i], nullptr, i, 1);
    // Fields wait until the whole tree exists, and references wait again until every field is
    // read, so an object may name one that comes later in the file.
    BindFields();
    ResolveDeferred();
  }

  // Stores a copy of the current _where, because by the time `resolve` runs the reader has moved
  // on to other fields.
  void Defer(std::function<void()> resolve) override { _deferred.emplace_back(_where, std::move(resolve)); }

  SceneObject* FindObject(const std::string& path) override {
    // "Canvas/Phone/Button3" splits into the root "Canvas" and the rest "Phone/Button3". Without a
    // slash the head is the whole path and the root itself is the answer. Roots may share a name:
    // when one lacks the rest of the path, the search goes on to the next.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (size_t i = 0; i < _scene.RootCount(); ++i) {
      SceneObject& root = _scene.Root(i);
      if (root.Name() != head || root.IsDestroying()) continue;
      if (slash == std::string::npos) return &root;
      if (SceneObject* found = root.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  std::string Where() const override { return _where; }

 private:
  struct PendingFields {
    Component* component;
    const ComponentKind* kind;
    const json* fields;
  };

  [[noreturn]] void Fail(const std::string& at, const std::string& what) const {
    throw std::runtime_error(_file + ": " + (at.empty() ? "" : at + ": ") + what);
  }

  void MakeObject(const json& j, SceneObject* parent, size_t index, int depth) {
    // Until the name is read, messages place the object by its index, as in "Canvas/[2]". failAt
    // captures `at` by reference, so assigning the real path below changes its later messages too.
    std::string at = (parent ? parent->Path() + "/" : "") + "[" + std::to_string(index) + "]";
    auto failAt = [&](const std::string& what) { Fail(at, what); };
    if (!j.is_object()) failAt("an object is a JSON object with a \"name\"");
    if (depth > kMaxObjectDepth) failAt("objects are nested deeper than " + std::to_string(kMaxObjectDepth));
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
      failAt("an object needs a \"name\" text");
    }
    // FindObject splits paths at '/', so such a name could not be reached.
    if (name->get<std::string>().find('/') != std::string::npos) failAt("an object's name can't hold '/'");

    SceneObject& object = _scene.CreateObject(name->get<std::string>(), parent);
    at = object.Path();
    CheckKeys(j, {"name", "tag", "active", "transform", "rect", "components", "children"}, "an object", failAt);
    if (auto tag = j.find("tag"); tag != j.end()) {
      if (!tag->is_string()) failAt("\"tag\" is a text");
      object.SetTag(tag->get<std::string>());
    }
    if (auto active = j.find("active"); active != j.end()) {
      if (!active->is_boolean()) failAt("\"active\" is true or false");
      object.SetActive(active->get<bool>());
    }
    if (auto transform = j.find("transform"); transform != j.end()) ReadTransform(*transform, object, failAt);
    // The rect's component is added before the listed ones, so its fields are also read before
    // theirs.
    if (auto rect = j.find("rect"); rect != j.end()) AddComponent(object, kRectKind, *rect, std::nullopt);
    if (auto components = j.find("components"); components != j.end()) {
      if (!components->is_array()) failAt("\"components\" is a list");
      for (const json& c : *components) ReadComponent(c, object, failAt);
    }
    if (auto children = j.find("children"); children != j.end()) {
      if (!children->is_array()) failAt("\"children\" is a list");
      for (size_t i = 0; i < children->size(); ++i) MakeObject((*children)[i], &object, i, depth + 1);
    }
  }

  void ReadTransform(const json& j, SceneObject& object, const std::function<void(const std::string&)>& failAt) {
    if (!j.is_object()) failAt("\"transform\" is an object of position, rotation and scale");
    CheckKeys(j, {"position", "rotation", "scale"}, "a transform", failAt);
    auto read = [&](const char* key) -> std::optional<Vector3> {
      auto it = j.find(key);
      if (it == j.end()) return std::nullopt;
      Vector3 value;
      try {
        FieldCodec<Vector3>::Read(*it, value, *this);
      } catch (const std::exception& e) {
        failAt(std::string("transform.") + key + ": " + e.what());
      }
      // A flat scale [x, y] leaves depth alone rather than flattening it.
      if (key == std::string_view("scale") && it->size() == 2) value.z = 1;
      return value;
    };
    // A key that is absent leaves the transform's own value, such as the default scale of 1, 1, 1.
    Transform& t = object.GetTransform();
    if (auto position = read("position")) t.SetLocalPosition(*position);
    if (auto rotation = read("rotation")) t.SetLocalEulerAngles(*rotation);
    if (auto scale = read("scale")) t.SetLocalScale(*scale);
  }

  void ReadComponent(const json& j, SceneObject& object, const std::function<void(const std::string&)>& failAt) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
      failAt("a component is an object with a \"kind\" text");
    }
    CheckKeys(j, {"kind", "enabled", "fields"}, "a component", failAt);
    std::optional<bool> enabled;
    if (auto it = j.find("enabled"); it != j.end()) {
      if (!it->is_boolean()) failAt(j["kind"].get<std::string>() + ": \"enabled\" is true or false");
      enabled = it->get<bool>();
    }
    // Static because AddComponent keeps the address of the fields until BindFields runs. For the
    // same reason the choice below must yield a reference to one of the two values, not a copy.
    static const json kNoFields = json::object();
    auto fields = j.find("fields");
    AddComponent(object, j["kind"].get<std::string>(), fields == j.end() ? kNoFields : *fields, enabled);
  }

  void AddComponent(SceneObject& object, const std::string& kindName, const json& fields, std::optional<bool> enabled) {
    const ComponentKind* kind = KindRegistry::Instance().Find(kindName);
    if (!kind) Fail(object.Path(), "unknown component kind " + Quoted(kindName));
    // KindBuilder sets `make` only for types that can be default constructed.
    if (!kind->make) Fail(object.Path(), kindName + " can't be made from a scene file");
    if (!fields.is_object()) Fail(object.Path(), kindName + ": \"fields\" is an object");
    std::unique_ptr<Component> made;
    try {
      made = kind->make();
    } catch (const std::exception& e) {
      Fail(object.Path(), kindName + " can't be made: " + e.what());
    }
    // The object takes ownership; the reference stays usable for the pending entry and for
    // SetEnabled.
    Component& component = object.AddComponent(std::move(made));
    if (enabled) component.SetEnabled(*enabled);
    _pending.push_back({&component, kind, &fields});
  }

  void BindFields() {
    for (const PendingFields& p : _pending) {
      std::string at = p.component->Object().Path() + " " + p.kind->name;
      // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order,
      // whatever their order in the file. Fields not named keep the values the component was made
      // with.
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const Field* field = p.kind->FindField(it.key());
        if (!field) Fail(at, "unknown field " + Quoted(it.key()));
        // Set before the read, since Defer copies it.
        _where = _file + ": " + at + "." + it.key();
        try {
          field->read(*p.component, it.value(), *this);
        } catch (const std::exception& e) {
          throw std::runtime_error(_where + ": " + e.what());
        }
      }
    }
    _where.clear();
  }

  void ResolveDeferred() {
    // By index: a resolution may defer more.
    for (size_t i = 0; i < _deferred.size(); ++i) {
      // Copied out, not referenced: resolve() may append to _deferred and move its storage. With a
      // setter field A read before a reference field B the queue is A1, B; running A1 appends A2,
      // so A's setter runs once B is resolved.
      auto [where, resolve] = _deferred[i];
      _where = where;  // what it defers in turn belongs to the same field
      try {
        resolve();
      } catch (const std::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
      }
    }
  }

  Scene& _scene;
  std::string _file;
  // The field being read or resolved, for messages; empty while the objects are being made.
  std::string _where;
  std::vector<PendingFields> _pending;
  std::vector<std::pair<std::string, std::function<void()>>> _deferred;
};

// Keeps the lifecycle held for as long as the build runs, even when it throws.
class LifecycleHold {
 public:
  explicit LifecycleHold(Engine& engine) : _engine(engine) { _engine.HoldLifecycle(); }
  ~LifecycleHold() { _engine.ReleaseLifecycle(); }
  // A copy would release the same hold a second time.
  LifecycleHold(const LifecycleHold&) = delete;
  LifecycleHold& operator=(const LifecycleHold&) = delete;

 private:
  Engine& _engine;
};

// Refuses text nested deeper than kMaxTextDepth before the parser sees it,
// so no walk of the parsed document can run out of stack.
void CheckNesting(std::string_view text, const std::string& file) {
  // Brackets inside strings don't count, and `escaped` keeps a \" from ending the string early.
  // Columns count bytes from 1. Unmatched closing brackets are left to the parser, which stops at
  // the first one.
  int depth = 0, line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxTextDepth) {
        throw std::runtime_error(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                                 ": nested deeper than " + std::to_string(kMaxTextDepth));
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

json ParseSceneText(std::string_view text, const std::string& file) {
  CheckNesting(text, file);
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ...",
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
    std::string what = e.what();
    size_t tag = what.find("] ");
    if (tag != std::string::npos) what.erase(0, tag + 2);
    if (what.rfind("parse error at ", 0) == 0) what.erase(0, 15);
    throw std::runtime_error(OneLine(file + ": " + what));
  }
}

}  // namespace

void BuildSceneFromJson(const json& document, Scene& into, const std::string& fileNameForMessages) {
  if (!Engine::HasCurrent()) throw std::runtime_error(fileNameForMessages + ": no engine is running");
  // Declared outside the try block, so the hold outlasts the builder and is released on success
  // and on a throw alike.
  LifecycleHold hold(Engine::Current());
  try {
    SceneBuilder(into, fileNameForMessages).Build(document);
  } catch (const std::exception& e) {
    std::string what = e.what();
    // Errors from the builder's own checks already begin with the file name; those from elsewhere,
    // such as the scene's own calls, get it here, so it appears once.
    bool located = what.rfind(fileNameForMessages + ": ", 0) == 0;
    throw std::runtime_error(OneLine(located ? what : fileNameForMessages + ": " + what));
  }
}

SceneManager::Source SceneFileSource() {
  return [](const std::string& name, Scene& into) {
    std::string file = "scenes/" + name + ".json";
    std::optional<std::vector<uint8_t>> bytes = ReadResourceBytes(file);
    if (!bytes) throw std::runtime_error(OneLine(file + ": no such scene file under " + ResourceRoot().string()));
    // The view borrows from `bytes`, which lives until the lambda returns. The parsed document is
    // a temporary that lasts until BuildSceneFromJson is done, as the builder's pointers into it
    // require.
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    BuildSceneFromJson(ParseSceneText(text, file), into, file);
  };
}

}  // namespace engine
