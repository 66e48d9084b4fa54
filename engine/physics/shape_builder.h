// Turns a collider's shapes, given in its object's local units, into Box2D
// fixtures on a body: applies the collider's offset and the object's scale,
// converts to metres, and replaces shapes Box2D would reject (too small,
// degenerate, concave) with safe ones and one log line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace engine {

class ShapeBuilder {
 public:
  /// `material` carries friction, bounciness, density, the trigger flag and
  /// the user data; every fixture made is appended to `made`. `who` names
  /// the collider in log lines.
  ShapeBuilder(b2Body& body, const b2FixtureDef& material, Vector2 offset, Vector2 scale, std::vector<b2Fixture*>& made,
               std::string who);

  void Box(Vector2 size);
  void Circle(float radius);
  /// A simple outline, convex or not, in either winding. For this and
  /// Edges an empty list (not given yet) makes nothing and logs nothing.
  void Polygon(const std::vector<Vector2>& points);
  /// Two-sided segments between consecutive points.
  void Edges(const std::vector<Vector2>& points);

 private:
  Vector2 Place(Vector2 local) const;
  /// The placed points without repeats and straight-through corners.
  std::vector<Vector2> Clean(const std::vector<Vector2>& points) const;
  void AddConvex(const std::vector<Vector2>& placed);
  void Add(const b2Shape& shape);

  b2Body& _body;
  const b2FixtureDef& _material;
  Vector2 _offset;
  Vector2 _scale;
  std::vector<b2Fixture*>& _made;
  std::string _who;
};

}  // namespace engine
