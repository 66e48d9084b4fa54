// Draws quads that a producer (a skeletal animation) sets in the object's
// local space each frame, placed by the object's transform and tinted by a
// per-renderer colour override, as a material property block would.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  /// The one colour property an override can set.
  static constexpr const char* kColorProperty = "_Color";

  /// The quads in the object's local space, in draw order; the producer
  /// rewrites them every frame. Their texture, corners, uvs and colour are
  /// used; sorting comes from the renderer.
  std::vector<DrawQuad>& Quads() { return _quads; }
  const std::vector<DrawQuad>& Quads() const { return _quads; }

  /// Tints every quad by multiplying its colour. Only "_Color" exists; any
  /// other property is logged and ignored.
  void SetColorOverride(const std::string& property, Color color);
  /// Drops the override of `property`.
  void ClearColorOverride(const std::string& property);
  /// The override of `property`, if one is set.
  std::optional<Color> ColorOverride(const std::string& property) const;

  void Collect(DrawList& list) override;
  /// Of the quads in world space; the object's position when it has none.
  std::pair<Vector2, Vector2> Bounds() const override;

 private:
  /// The object's transform as it maps local x, y (z = 0) to the world.
  struct Placement {
    Vector3 origin, xAxis, yAxis;
    Vector2 Apply(Vector2 p) const { return (origin + xAxis * p.x + yAxis * p.y).XY(); }
  };
  Placement WorldPlacement() const;

  std::vector<DrawQuad> _quads;
  std::optional<Color> _colorOverride;
};

}  // namespace engine
