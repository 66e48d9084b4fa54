/*
 * Scenes own their root objects, and the manager swaps whole scenes. LoadScene builds the new
 * scene aside, queues the old roots for destruction and parks the old scene in _unloading until
 * DropEmptyScenes finds it without roots. Background loads wait in _pending until ServiceLoads
 * passes them to the same LoadScene.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::~Scene() { _roots.clear(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name), *this);
  SceneObject& ref = *object;
  _roots.push_back(std::move(object));
  // The object is a root first, so it has an owner before it moves under its parent; false means
  // its world pose isn't preserved.
  if (parent) ref.SetParent(parent, false);
  return ref;
}

// Hands ownership to the caller and keeps the order of the other roots; nullptr if the object
// isn't a root of this scene.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
  for (auto it = _roots.begin(); it != _roots.end(); ++it) {
    if (it->get() == &root) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      _roots.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> root) {
  if (root) _roots.push_back(std::move(root));
}

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    // Without a further slash the length is larger than what remains, and substr stops at the end.
    // "Panel/Button3" gives two segments, an empty path one empty segment.
    segments.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return segments;
    start = slash + 1;
  }
}

bool EndsWithPath(const SceneObject& object, const std::vector<std::string>& segments) {
  const SceneObject* o = &object;
  // Compares from the last name upwards: for "Panel/Button3" the object must be Button3 and its
  // parent Panel. Running out of parents before names is a mismatch.
  for (auto it = segments.rbegin(); it != segments.rend(); ++it, o = o->Parent()) {
    if (!o || o->Name() != *it) return false;
  }
  return true;
}

}  // namespace

SceneObject* Scene::FindByPathSuffix(const std::string& suffix, bool includeInactive,
                                     const std::function<bool(const SceneObject&)>& accept) const {
  const std::vector<std::string> segments = SplitPath(suffix);
  const SceneObject* found = nullptr;
  for (const auto& root : _roots) {
    root->Walk(includeInactive, [&](const SceneObject& o) {
      if (EndsWithPath(o, segments) && (!accept || accept(o))) found = &o;
      // Returning false ends the walk at the first match; the break below then skips the remaining
      // roots.
      return found == nullptr;
    });
    if (found) break;
  }
  return const_cast<SceneObject*>(found);
}

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("", false)), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

std::vector<Scene*> SceneManager::LoadedScenes() const { return {_active.get(), _persistent.get()}; }

bool SceneManager::LoadScene(const std::string& name) {
  if (!_source) {
    Log::Error("scene '" + name + "' can't be loaded: no scene source is set");
    return false;
  }
  Engine& engine = Engine::Current();
  auto next = std::make_unique<Scene>(name, false);
  engine.HoldLifecycle();
  try {
    _source(name, *next);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    next.reset();  // its components leave the held queue as they die
    engine.ReleaseLifecycle();
    return false;
  }
  for (size_t i = 0; i < _active->RootCount(); ++i) engine.QueueDestroy(_active->Root(i));
  // The old objects still refer to their scene until they are reaped, so it must outlive them.
  _unloading.push_back(std::move(_active));
  // Set before the lifecycle is released, so that whatever was held back finds the new scene
  // active.
  _active = std::move(next);
  engine.ReleaseLifecycle();
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  for (const auto& load : _pending) {
    // Callers asking for the same pending name share one AsyncLoad, including its
    // allowSceneActivation.
    if (load->sceneName == name) return load;
  }
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = name;
  load->requestedFrame = Engine::Current().GetClock().frame;
  _pending.push_back(load);
  return load;
}

void SceneManager::ServiceLoads(uint64_t frame) {
  // Iterates over a copy because the loop erases from _pending and a load may add to it.
  std::vector<std::shared_ptr<AsyncLoad>> pending = _pending;
  for (const auto& load : pending) {
    // A load requested in frame 7 is first considered in frame 8.
    if (frame <= load->requestedFrame || (_arrived && !_arrived())) continue;
    load->progress = 0.9f;
    if (!load->allowSceneActivation) continue;
    // Removed before loading, so a request for this name made during the load starts a new one.
    std::erase(_pending, load);
    LoadScene(load->sceneName);
    load->isDone = true;
    load->progress = 1;
  }
}

void SceneManager::DropEmptyScenes() {
  std::erase_if(_unloading, [](const std::unique_ptr<Scene>& s) { return s->RootCount() == 0; });
}

}  // namespace engine
