#include "game/toys/object_template.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/kind.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

/// Resolves the copy's object paths once every object of it exists.
class CopyContext : public engine::BindContext {
 public:
  explicit CopyContext(engine::SceneObject& root) : _root(root) {}

  void Defer(std::function<void()> resolve) override { _deferred.push_back(std::move(resolve)); }
  engine::SceneObject* FindObject(const std::string& path) override {
    return path.empty() ? &_root : _root.Find(path);
  }
  std::string Where() const override { return "copy of '" + _root.Name() + "' " + _where; }

  void At(std::string where) { _where = std::move(where); }
  void ResolveAll() {
    for (auto& resolve : _deferred) resolve();
  }

 private:
  engine::SceneObject& _root;
  std::vector<std::function<void()>> _deferred;
  std::string _where;
};

void Build(const nlohmann::json& description, engine::SceneObject& object, CopyContext& ctx) {
  if (description.contains("tag")) object.SetTag(description.at("tag").get<std::string>());
  if (description.contains("scale")) {
    engine::Vector3 scale;
    engine::FieldCodec<engine::Vector3>::Read(description.at("scale"), scale, ctx);
    object.GetTransform().SetLocalScale(scale);
  }
  for (const nlohmann::json& entry : description.value("components", nlohmann::json::array())) {
    const std::string kindName = entry.at("kind").get<std::string>();
    const engine::ComponentKind* kind = engine::KindRegistry::Instance().Find(kindName);
    if (!kind || !kind->make) throw std::runtime_error("no component kind named " + kindName);
    engine::Component& component = object.AddComponent(kind->make());
    for (const auto& [name, value] : entry.value("fields", nlohmann::json::object()).items()) {
      const engine::Field* field = kind->FindField(name);
      if (!field) throw std::runtime_error(kindName + " has no field " + name);
      ctx.At(object.Name() + " field " + name);
      field->read(component, value, ctx);
    }
  }
  for (const nlohmann::json& child : description.value("children", nlohmann::json::array())) {
    engine::SceneObject& made = object.GetScene().CreateObject(child.at("name").get<std::string>(), &object);
    Build(child, made, ctx);
  }
  if (!description.value("active", true)) object.SetActive(false);
}

}  // namespace

engine::SceneObject& ObjectTemplate::Instantiate(engine::Vector3 position) const {
  if (!_description.is_object()) throw std::runtime_error("an empty template can't be copied");
  engine::Engine& engine = engine::Engine::Current();
  engine::SceneObject& root = engine.Scenes().ActiveScene().CreateObject(_description.value("name", "copy"));
  root.GetTransform().SetPosition(position);
  // Every field is bound before any component of the copy wakes.
  engine.HoldLifecycle();
  try {
    CopyContext ctx(root);
    Build(_description, root, ctx);
    ctx.ResolveAll();
  } catch (const std::exception& e) {
    engine.ReleaseLifecycle();
    engine::Destroy(root);
    throw std::runtime_error(std::string("copying '") + _description.value("name", "copy") + "': " + e.what());
  }
  engine.ReleaseLifecycle();
  return root;
}

}  // namespace game

void engine::FieldCodec<game::ObjectTemplate>::Read(const nlohmann::json& j, game::ObjectTemplate& v,
                                                    engine::BindContext&) {
  if (!j.is_object() || !j.contains("name")) engine::detail::Expected("an object description with a name", j);
  v = game::ObjectTemplate(j);
}
