// Scene files: a scene's objects as JSON under the resource root
// (scenes/<Name>.json), built with every field and reference bound before
// any component awakes. The format is described in docs/scene-format.md.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene.h"

namespace engine {

/// The scene manager's source: reads scenes/<name>.json from the resource
/// root and builds it. Throws std::runtime_error with one line naming the
/// file, the object path and the field ("scenes/First.json: Canvas/Phone
/// SwipeScript.Curent: no object at 'Canvas/Nope'").
SceneManager::Source SceneFileSource();

/// Builds the objects of a parsed scene file into `into`, holding the
/// lifecycle (holds nest) so no hook runs before every field is bound. On
/// failure it throws as SceneFileSource does and `into` may hold part of the
/// objects: drop it. Needs a current engine.
void BuildSceneFromJson(const nlohmann::json& document, Scene& into, const std::string& fileNameForMessages);

}  // namespace engine
