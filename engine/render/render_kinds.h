// The scene-file kinds of the render module: Camera, SpriteRenderer and
// ParticleSystem, with the sorting fields every renderer kind shares.
#pragma once

#include <string>

#include "engine/core/scene_object.h"  // kind_builder.h uses it without including it
#include "engine/io/kind_builder.h"

namespace engine {

/// Registers the render module's component kinds.
void RegisterRenderKinds();

/// Adds "sortingLayerName" and "sortingOrder" to the kind of a renderer.
template <class T>
void DescribeSortingFields(KindBuilder<T>& kind) {
  kind.template Property<std::string>("sortingLayerName", &T::SetSortingLayerName);
  kind.template Property<int>("sortingOrder", &T::SetSortingOrder);
}

}  // namespace engine
