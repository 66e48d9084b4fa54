/*
 * Turns a stored object description into a live object. Read takes the description from the scene
 * data; Instantiate wraps it as a scene of one object, builds that into the active scene and
 * positions the new root while the lifecycle is held. If building fails, the added roots are
 * destroyed and the exception goes on to the caller.
 */
#include "game/toys/object_template.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/scene_file.h"

namespace game {

engine::SceneObject& ObjectTemplate::Instantiate(engine::Vector3 position) const {
  if (!_description.is_object()) throw std::runtime_error("an empty template can't be copied");
  engine::Engine& engine = engine::Engine::Current();
  engine::Scene& scene = engine.Scenes().ActiveScene();
  // Roots from this index on belong to the copy: the finished object is read from here, and
  // cleanup starts here.
  const size_t before = scene.RootCount();
  // Placed before anything wakes, so bodies and renderers start where the copy is.
  engine.HoldLifecycle();
  try {
    engine::BuildSceneFromJson(nlohmann::json{{"objects", nlohmann::json::array({_description})}}, scene,
                               "template " + _description.value("name", std::string("?")));
  } catch (const std::exception&) {
    for (size_t i = before; i < scene.RootCount(); ++i) engine::Destroy(scene.Root(i));
    // The hold must end on this path too, or it would outlast the exception.
    engine.ReleaseLifecycle();
    throw;
  }
  engine::SceneObject& copy = scene.Root(before);
  copy.GetTransform().SetPosition(position);
  copy.GetTransform().SetRotation(engine::Quaternion::Identity());
  engine.ReleaseLifecycle();
  return copy;
}

}  // namespace game

void engine::FieldCodec<game::ObjectTemplate>::Read(const nlohmann::json& j, game::ObjectTemplate& v,
                                                    engine::BindContext&) {
  // Only the outer form is checked here; a wrong component or field shows up when a copy is built.
  if (!j.is_object() || !j.contains("name")) engine::detail::Expected("an object description with a name", j);
  v = game::ObjectTemplate(j);
}
