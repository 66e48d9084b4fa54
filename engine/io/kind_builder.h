// Describes a component kind once, with typed templates: its configurable
// fields (read from scene files through FieldCodec) and its named
// operations (for messages, UI bindings and repeating invocations).
//
//   KindBuilder<SwipeScript>("SwipeScript")
//       .Field("GamePanels", &SwipeScript::GamePanels)
//       .Operation("OnSwipeButtonClick", &SwipeScript::OnSwipeButtonClick)
//       .Register();
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/kind.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/platform/resources.h"

namespace engine {

/// What a field reader may need while a scene file is read: where it is
/// (for messages) and a way to resolve object paths once every object exists.
class BindContext {
 public:
  virtual ~BindContext() = default;
  /// Runs `resolve` after every object of the file exists and before Awake,
  /// in the order deferred; an error it throws is reported at Where() as it
  /// was when deferred.
  virtual void Defer(std::function<void()> resolve) = 0;
  /// The object at `path` from the scene's roots ("Canvas/Phone/Button3"),
  /// or nullptr.
  virtual SceneObject* FindObject(const std::string& path) = 0;
  /// Where the reader is, "scenes/First.json: Canvas/Phone SwipeScript.Curent", for messages.
  virtual std::string Where() const = 0;
};

/// Reads a value of type T from JSON; throws std::runtime_error with a short
/// description of what was expected. Specialise it for new value types.
template <class T, class = void>
struct FieldCodec;

/// Loads an asset by resource path without extension; specialised by the
/// modules that own asset types (audio clips, sprites, skeleton data).
/// Returns nullptr when there is no such asset.
template <class A>
struct AssetLoader;

/// A plain record's fields; specialise with a Describe that lists them.
template <class R>
struct RecordFields;

namespace detail {

[[noreturn]] inline void Expected(const char* what, const nlohmann::json& got) {
  std::string shown = got.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  throw std::runtime_error(std::string("expected ") + what + ", got " + shown);
}

float ReadNumber(const nlohmann::json& j);

}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, BindContext&) {
    if (!j.is_boolean()) detail::Expected("true or false", j);
    v = j.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& v, BindContext&) {
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) detail::Expected("a whole number", j);
      bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
      if (!fits) {
        throw std::runtime_error(j.dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) +
                                 " to " + std::to_string(std::numeric_limits<T>::max()) + ")");
      }
      v = j.get<T>();
    } else {
      v = static_cast<T>(detail::ReadNumber(j));
    }
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, BindContext&) {
    if (!j.is_string()) detail::Expected("a text", j);
    v = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& j, Vector2& v, BindContext&);
};
template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& j, Vector3& v, BindContext&);
};
/// A colour is [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& v, BindContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& v, BindContext&) {
    if (!j.is_string()) detail::Expected("a name", j);
    auto parsed = ParseEnum<E>(j.get<std::string>());
    if (!parsed) throw std::runtime_error("'" + j.get<std::string>() + "' is not one of its names");
    v = *parsed;
  }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void Read(const nlohmann::json& j, std::vector<X>& v, BindContext& ctx) {
    if (!j.is_array()) detail::Expected("a list", j);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        // Items are read in place: a deferred reference keeps the item's address.
        if constexpr (std::is_same_v<X, bool>) {
          bool item = false;
          FieldCodec<bool>::Read(j[i], item, ctx);
          v[i] = item;
        } else {
          FieldCodec<X>::Read(j[i], v[i], ctx);
        }
      } catch (const std::exception& e) {
        throw std::runtime_error("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
};

/// A reference by object path: to the object itself, or to its first
/// component of the kind. Resolved after every object of the file exists, so
/// `v` must stay where it is until then; null in the file gives an empty
/// reference.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& v, BindContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) detail::Expected("an object path", j);
    std::string path = j.get<std::string>();
    ctx.Defer([&v, path, &ctx] {
      SceneObject* object = ctx.FindObject(path);
      if (!object) throw std::runtime_error("no object at '" + path + "'");
      if constexpr (std::is_same_v<T, SceneObject>) {
        v = object;
      } else if constexpr (std::is_same_v<T, Transform>) {
        v = &object->GetTransform();
      } else {
        T* component = object->template GetComponent<T>();
        if (!component) throw std::runtime_error("'" + path + "' has no such component");
        v = component;
      }
    });
  }
};

/// An asset by resource path ("Voices/ENG/05", "pictures/ui/phone"). One
/// that is missing or damaged leaves the field empty, with the loader's log
/// line, and the scene opens without it: its component does without (an
/// image shows nothing, a source is silent, a character is absent).
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<A>& v, BindContext&) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) detail::Expected("a resource path", j);
    // One log line per bad asset, however many objects name it and however
    // often their scene opens (under one resource root: tests change it).
    static std::set<std::string> failed;
    const std::string path = j.get<std::string>();
    const std::string known = ResourceRoot().string() + "\n" + path;
    v = failed.contains(known) ? nullptr : AssetLoader<A>::Load(path);
    if (!v) failed.insert(known);
  }
};

/// Builds the field list of a type (a component or a plain record).
template <class T>
class FieldList {
 public:
  using Reader = std::function<void(T&, const nlohmann::json&, BindContext&)>;

  template <class M>
  FieldList& Field(std::string name, M T::*member) {
    _fields.push_back({std::move(name), [member](T& t, const nlohmann::json& j, BindContext& ctx) {
                         FieldCodec<M>::Read(j, t.*member, ctx);
                       }});
    return *this;
  }
  /// A field read by `read`, for one no member names alone (an entry of a
  /// member list, its name taken from a table).
  FieldList& Field(std::string name, Reader read) {
    _fields.push_back({std::move(name), std::move(read)});
    return *this;
  }
  /// A field written through a setter, for properties. The setter runs once
  /// every reference of the file is resolved (its value may hold some, and
  /// it may look at other objects), in the order the fields were read.
  template <class V>
  FieldList& Setter(std::string name, void (T::*setter)(V)) {
    using Plain = std::remove_cvref_t<V>;
    _fields.push_back({std::move(name), [setter](T& t, const nlohmann::json& j, BindContext& ctx) {
                         auto value = std::make_shared<Plain>();
                         FieldCodec<Plain>::Read(j, *value, ctx);
                         // Deferred twice, so it comes after every resolution deferred while reading.
                         ctx.Defer(
                             [&t, setter, value, &ctx] { ctx.Defer([&t, setter, value] { (t.*setter)(*value); }); });
                       }});
    return *this;
  }

  const std::vector<std::pair<std::string, Reader>>& Fields() const { return _fields; }

 protected:
  std::vector<std::pair<std::string, Reader>> _fields;
};

/// Reads a JSON object into a record; unknown keys are an error.
template <class R>
void ReadRecord(const nlohmann::json& j, R& record, BindContext& ctx, const FieldList<R>& fields) {
  if (!j.is_object()) detail::Expected("an object of fields", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const auto& [name, read] : fields.Fields()) {
      if (name != it.key()) continue;
      known = true;
      try {
        read(record, it.value(), ctx);
      } catch (const std::exception& e) {
        throw std::runtime_error("field " + it.key() + ": " + e.what());
      }
    }
    if (!known) throw std::runtime_error("unknown field '" + it.key() + "'");
  }
}

/// Plain records (Level, Cloud, ...) read as JSON objects of their fields.
/// The sizeof asks only that RecordFields<R> be complete: defined for R.
template <class R>
// NOLINTNEXTLINE(bugprone-sizeof-expression): a completeness test, not a size
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R> && sizeof(RecordFields<R>) >= 0>> {
  static void Read(const nlohmann::json& j, R& record, BindContext& ctx) {
    static const FieldList<R> fields = [] {
      FieldList<R> list;
      RecordFields<R>::Describe(list);
      return list;
    }();
    ReadRecord(j, record, ctx, fields);
  }
};

template <class T>
class KindBuilder : public FieldList<T> {
 public:
  explicit KindBuilder(std::string name) {
    _kind.name = std::move(name);
    _kind.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) _kind.make = [] { return std::make_unique<T>(); };
  }

  template <class M>
  KindBuilder& Field(std::string name, M T::*member) {
    FieldList<T>::Field(std::move(name), member);
    return *this;
  }
  KindBuilder& Field(std::string name, typename FieldList<T>::Reader read) {
    FieldList<T>::Field(std::move(name), std::move(read));
    return *this;
  }
  /// A field written through a setter whose value type an operation can't
  /// take (a reference, a vector); see FieldList::Setter.
  template <class V>
  KindBuilder& Setter(std::string name, void (T::*setter)(V)) {
    FieldList<T>::Setter(std::move(name), setter);
    return *this;
  }
  /// A write-only property: settable from scene files and bindable as an
  /// operation with one argument (a slider's value-changed).
  template <class V>
  KindBuilder& Property(std::string name, void (T::*setter)(V)) {
    FieldList<T>::Setter(name, setter);
    return Operation(std::move(name), setter);
  }
  KindBuilder& Operation(std::string name, void (T::*fn)()) {
    _kind.operations.push_back(
        {std::move(name), 0, [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  KindBuilder& Operation(std::string name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    constexpr size_t index = std::is_same_v<Plain, int>     ? 1
                             : std::is_same_v<Plain, float> ? 2
                             : std::is_same_v<Plain, bool>  ? 3
                                                            : 4;
    static_assert(index != 4 || std::is_same_v<Plain, std::string>, "operations take int, float, bool or text");
    _kind.operations.push_back({std::move(name), index, [fn](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*fn)(std::get<Plain>(a));
                                }});
    return *this;
  }

  void Register() {
    for (auto& [name, read] : this->_fields) {
      _kind.fields.push_back({name, [read = read](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                read(static_cast<T&>(c), j, ctx);
                              }});
    }
    KindRegistry::Instance().Add(std::move(_kind));
  }

 private:
  ComponentKind _kind;
};

}  // namespace engine
