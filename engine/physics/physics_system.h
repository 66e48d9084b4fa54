// The Box2D world of an engine: stepped at a fixed 1/50 s from the physics
// phase, keeping bodies and transforms in step both ways, and handing new
// contacts to the components of both objects after each step, never from
// inside Box2D. One world unit is one Box2D metre; gravity is (0, -9.81)
// units per second squared.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

class PhysicsSystem : public System {
 public:
  static constexpr float kFixedStep = 1.0f / 50;
  /// A long frame (a stall) runs at most this many steps; the rest of the
  /// time is dropped rather than making the next frames late too.
  static constexpr int kMaxStepsPerFrame = 8;

  PhysicsSystem();
  ~PhysicsSystem() override;

  /// Adds the frame's duration to the accumulator and runs every whole
  /// fixed step in it; contacts begun in a step are dispatched right after it.
  void Step() override;

  Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);

  /// How a collider's object draws: its renderer's (sorting layer, order),
  /// or none. Installed by whoever knows the renderers.
  using DrawRank = std::function<std::optional<std::pair<int, int>>(const SceneObject&)>;
  void SetDrawRank(DrawRank rank) { _drawRank = std::move(rank); }

  /// The object of the topmost collider (triggers included) whose shape
  /// holds the world point, or nullptr. Topmost: a collider whose object
  /// draws (see SetDrawRank) is above one that doesn't, a higher (layer,
  /// order) above a lower; ties go to the collider enabled first most recently.
  SceneObject* OverlapPoint(Vector2 world);

  // Bookkeeping for Rigidbody2D and Collider2D, from their OnEnable/OnDisable.
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  /// Makes the collider's shape again (its settings changed).
  void Rebuild(Collider2D& collider);
  b2World& World() { return *_world; }
  /// Whether a dynamic body is awake: it falls, bounces or rolls (Box2D puts
  /// bodies at rest to sleep).
  bool AnyAwake() const;

 private:
  class ContactQueue;

  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  /// Teleports every body whose transform was moved by something else.
  void FollowTransforms();
  void WriteTransforms();
  void DispatchContacts();

  std::unique_ptr<b2World> _world;
  std::unique_ptr<ContactQueue> _contacts;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  DrawRank _drawRank;
  double _accumulator = 0;
  uint64_t _nextSequence = 0;
};

/// Adds a PhysicsSystem at Phase::Physics.
PhysicsSystem& InstallPhysics(Engine& engine);
/// The physics of the current engine, or nullptr when none is installed.
PhysicsSystem* CurrentPhysics();

}  // namespace engine
