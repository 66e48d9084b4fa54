// A named, tagged object of a scene with a transform, ordered children and
// owned components. Objects are made through a Scene (or CreateObject) and
// destroyed through Destroy; both keep the engine's lists consistent.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class SceneObject : public Tracked {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Raises OnEnable or OnDisable on the components whose effective state changes.
  void SetActive(bool active);
  /// True from Destroy until the object is reaped at the end of the frame.
  bool IsDestroying() const { return _destroying; }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }

  SceneObject* Parent() const { return _parent; }
  /// Moves this object under `parent` (nullptr: a root of its scene), as the
  /// last child; keeps its world position, rotation and scale when asked.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  size_t ChildCount() const { return _children.size(); }
  SceneObject& Child(size_t index) const { return *_children.at(index); }
  /// The child named `path`, or a descendant by a path of names "a/b/c".
  SceneObject* Find(const std::string& path) const;
  size_t SiblingIndex() const;
  /// The names from the root down, joined by "/".
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// Attaches a component; Awake and OnEnable run now if the object is active.
  Component& AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = As<T>(c.get()); t && !c->_destroying) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&](T& t) { found.push_back(&t); });
    return found;
  }
  /// Calls `f(T&)` for each component GetComponents<T> would list, in the
  /// same order, without making the list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : _components) {
      if (auto* t = As<T>(c.get()); t && !c->_destroying) f(*t);
    }
  }
  /// This object and its descendants, depth first, parents before children;
  /// inactive objects (and what is under them) only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    Walk(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) found.push_back(t);
      return true;
    });
    return found;
  }

  /// Runs the named operation on every component of this object whose kind
  /// has it; an inactive object gets no messages. Returns whether any had it.
  bool SendMessage(const std::string& operation, const Argument& argument = {});

  /// Visits this object and its descendants depth first until `visit` returns false.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) const {
    if (_destroying || (!includeInactive && !_activeInHierarchy)) return true;
    if (!visit(*this)) return false;
    for (const auto& child : _children) {
      if (!child->Walk(includeInactive, visit)) return false;
    }
    return true;
  }

  std::string Describe() const override;

 private:
  friend class Scene;
  friend class Engine;

  friend void DontDestroyOnLoad(SceneObject& object);

  void RefreshActivity();
  void MarkDestroying();
  void MoveToScene(Scene& scene);

  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroying = false;
  Scene* _scene;
  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  /// The component as a T, or nullptr. For a final kind an exact type test
  /// gives the same answer as dynamic_cast at a fraction of its cost, which
  /// matters where every object is asked on every frame (the UI's layout).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  std::vector<std::unique_ptr<Component>> _components;
  Transform _transform{*this};
};

/// Makes an object at the root of the active scene.
SceneObject& CreateObject(std::string name);
/// Destroys the object with its children at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
/// Moves a root object to the scene that survives scene loads.
void DontDestroyOnLoad(SceneObject& object);

}  // namespace engine
