// A scene owns its root objects; the scene manager loads scenes by name, at
// once or in the background with activation held back until released.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}
  ~Scene();

  const std::string& Name() const { return _name; }
  bool Persistent() const { return _persistent; }

  /// A new object at the root of this scene, or under `parent`.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  size_t RootCount() const { return _roots.size(); }
  SceneObject& Root(size_t index) const { return *_roots.at(index); }
  /// The first active object, in hierarchy order, whose path ends with the
  /// given names ("Panel/Button3" matches ".../Panel/Button3") and which
  /// `accept` (when given) accepts.
  SceneObject* FindByPathSuffix(const std::string& suffix, bool includeInactive = false,
                                const std::function<bool(const SceneObject&)>& accept = {}) const;

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Engine;
  friend void DontDestroyOnLoad(SceneObject& object);

  std::unique_ptr<SceneObject> Release(SceneObject& root);
  void Adopt(std::unique_ptr<SceneObject> root);

  std::string _name;
  bool _persistent;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

/// A background load: prepared by the frame after it was asked for, once
/// the files have arrived (SceneManager::SetArrived), then activated at the
/// end of the first frame in which `allowSceneActivation` is true.
struct AsyncLoad {
  std::string sceneName;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0;  // 0.9 once prepared, 1 when done
  uint64_t requestedFrame = 0;
};

class SceneManager {
 public:
  /// Builds the named scene's objects into the given scene; throws
  /// std::runtime_error with a one-line message when it can't.
  using Source = std::function<void(const std::string& name, Scene& into)>;

  SceneManager();
  ~SceneManager();

  void SetSource(Source source) { _source = std::move(source); }
  /// Whether every file a scene may read is there: a browser's page has
  /// only the first scene's when it starts and fetches the rest behind it.
  /// Background loads wait for it; unset, the files are all there.
  void SetArrived(std::function<bool()> arrived) { _arrived = std::move(arrived); }
  /// Replaces the loaded scene with the named one now. On failure the
  /// message is logged, the old scene stays, and the result is false.
  bool LoadScene(const std::string& name);
  /// Starts (or returns the pending) background load of the named scene.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

  Scene& ActiveScene() const { return *_active; }
  Scene& PersistentScene() const { return *_persistent; }
  /// The active scene, then the persistent one.
  std::vector<Scene*> LoadedScenes() const;

  /// Advances background loads; called by the engine at the end of a frame.
  void ServiceLoads(uint64_t frame);
  /// Frees the scenes whose objects have all been reaped.
  void DropEmptyScenes();

 private:
  Source _source;
  std::function<bool()> _arrived;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::vector<std::unique_ptr<Scene>> _unloading;
  std::vector<std::shared_ptr<AsyncLoad>> _pending;
};

}  // namespace engine
