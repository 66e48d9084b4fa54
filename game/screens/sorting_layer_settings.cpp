/*
 * Passes the layer name and order set in the scene to the renderer once, at start; changing the
 * fields afterwards does nothing by itself.
 */
#include "game/screens/sorting_layer_settings.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/render/renderer.h"

namespace game {

void SortingLayerSettings::Start() {
  // Only a renderer on this same object counts. Without one the component logs an error and leaves
  // everything unchanged.
  auto* renderer = Object().GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::Log::Error(Describe() + " has no renderer to put on layer " + LayerName);
    return;
  }
  renderer->SetSortingLayerName(LayerName);
  renderer->SetSortingOrder(sortingOrder);
}

void SortingLayerSettings::RegisterKind() {
  engine::KindBuilder<SortingLayerSettings>("SortingLayerSettings")
      .Field("LayerName", &SortingLayerSettings::LayerName)
      .Field("sortingOrder", &SortingLayerSettings::sortingOrder)
      .Register();
}

}  // namespace game
