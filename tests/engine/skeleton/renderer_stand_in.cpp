// Until the render module's renderer.cpp is merged, the renderer base needs
// these to link. Weak, so the real definitions win wherever both exist;
// compiled out once renderer.cpp is in the tree.
#if !__has_include("engine/render/renderer.cpp")
#include "engine/render/renderer.h"

namespace engine {

__attribute__((weak)) void Renderer::SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
__attribute__((weak)) void Renderer::OnEnable() {}
__attribute__((weak)) void Renderer::OnDisable() {}

}  // namespace engine
#endif
