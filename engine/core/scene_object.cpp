/*
 * Maintains the object tree: which parent or scene owns each object, whether it is active, and
 * which components it carries. Activity is cached in _activeInHierarchy and pushed down from
 * parent to child by RefreshActivity, which also raises the enable and disable hooks. Hooks and
 * operations run through Guard and may change the tree while it is being walked, so those loops
 * use indexes and recheck state. Destruction is queued in the engine; MarkDestroying makes
 * searches and messages skip the subtree meanwhile.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

SceneObject::~SceneObject() {
  // Refs go dead before the components are freed. It must happen here because Describe needs the
  // name and parent, and a virtual call from the base destructor would no longer reach this class.
  MarkDead();
  // Components go before children so that no hook sees a half-freed tree.
  _components.clear();
  _children.clear();
}

std::string SceneObject::Describe() const { return "object '" + Path() + "'"; }

std::string SceneObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children.
  bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  // Children depend only on this flag and their own, so an unchanged value ends the walk for the
  // whole subtree.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  Engine& engine = Engine::Current();
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c._destroying) continue;
    if (now) {
      if (!c._awoken) {
        engine.AwakeIfReady(c);
      } else if (c._enabled && !c._enableRaised) {
        // Set before the hook runs, so a nested refresh sees the component as already enabled and
        // doesn't raise OnEnable twice.
        c._enableRaised = true;
        Guard([&] { c.OnEnable(); }, [&] { return c.Describe() + " OnEnable"; });
      }
    } else if (c._enableRaised) {
      c._enableRaised = false;
      Guard([&] { c.OnDisable(); }, [&] { return c.Describe() + " OnDisable"; });
    }
    // The nested refresh has already handled the components and children for the newer state;
    // going on would apply the outdated one.
    if (_activeInHierarchy != now) return;  // a hook changed our activity again
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActivity();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == _parent) return;
  for (SceneObject* p = parent; p; p = p->_parent) {
    if (p == this) return;  // would make a cycle
  }
  // World values have to be read while the old parent still applies.
  Vector3 position = _transform.Position();
  Quaternion rotation = _transform.Rotation();
  Vector3 scale = _transform.LossyScale();

  // Holds ownership between the two lists; without it, erasing the old slot would destroy this
  // object.
  std::unique_ptr<SceneObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else {
    self = _scene->Release(*this);
  }
  _parent = parent;
  if (parent) {
    // Updates the scene pointer of the whole subtree, since the new parent may belong to another
    // scene.
    MoveToScene(*parent->_scene);
    parent->_children.push_back(std::move(self));
  } else {
    _scene->Adopt(std::move(self));
  }
  if (keepWorld) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    Vector3 parentScale = parent ? parent->_transform.LossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scaled by 2 becomes local scale 3. On an axis where the
    // parent's scale is 0, the world value is used as it is.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    _transform.SetLocalScale(
        {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
  }
  // The new parent's activity may differ, which can raise enable or disable hooks.
  RefreshActivity();
}

SceneObject* SceneObject::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (const auto& child : _children) {
    if (child->_name != head || child->_destroying) continue;
    if (slash == std::string::npos) return child.get();
    // When this child lacks the rest of the path, the search goes on to later siblings of the same
    // name. For "A/B" with two children named A, the second is tried if the first has no B.
    if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

size_t SceneObject::SiblingIndex() const {
  if (!_parent) {
    for (size_t i = 0; i < _scene->RootCount(); ++i) {
      if (&_scene->Root(i) == this) return i;
    }
    return 0;
  }
  for (size_t i = 0; i < _parent->_children.size(); ++i) {
    if (_parent->_children[i].get() == this) return i;
  }
  return 0;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner and the list entry are set before the engine sees the component, so it is already
  // attached if it awakes.
  c._object = this;
  _components.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.Register(c);
  engine.AwakeIfReady(c);
  return c;
}

bool SceneObject::SendMessage(const std::string& operation, const Argument& argument) {
  if (!_activeInHierarchy || _destroying) return false;
  bool any = false;
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c._destroying) continue;
    const ComponentKind* kind = c.Kind();
    if (!kind || !kind->FindOperation(operation)) continue;
    // The result tells whether some component offers the operation, not whether the call
    // succeeded.
    any = true;
    Guard([&] { c.Call(operation, argument); }, [&] { return c.Describe() + " " + operation; });
  }
  return any;
}

void SceneObject::MoveToScene(Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->MoveToScene(scene);
}

void SceneObject::MarkDestroying() {
  _destroying = true;
  for (auto& c : _components) c->_destroying = true;
  for (auto& child : _children) child->MarkDestroying();
}

SceneObject& CreateObject(std::string name) {
  return Engine::Current().Scenes().ActiveScene().CreateObject(std::move(name));
}

void Destroy(SceneObject& object) { Engine::Current().QueueDestroy(object); }

void Destroy(Component& component) { Engine::Current().QueueDestroy(component); }

void DontDestroyOnLoad(SceneObject& object) {
  Scene& persistent = Engine::Current().Scenes().PersistentScene();
  // Only a root of the persistent scene is finished; a child in that scene still has to be
  // detached.
  if (&object.GetScene() == &persistent && !object.Parent()) return;
  // Detaching first makes the object a root of its current scene, which is where Release looks for
  // it. The world pose is kept.
  object.SetParent(nullptr, true);
  persistent.Adopt(object.GetScene().Release(object));
  // Adopt only stores ownership, so the subtree's scene pointers are updated separately.
  object.MoveToScene(persistent);
}

}  // namespace engine
