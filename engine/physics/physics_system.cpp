/*
 * Drives one Box2D world for the rigid bodies and colliders that join through Add and leave
 * through Remove. Step repeats a fixed cycle: transforms moved from outside are passed to the
 * bodies, the world advances, the result goes back to the transforms, and the contacts queued
 * meanwhile go to the components' hooks. Attach puts a collider's fixtures on its object's rigid
 * body, or on a static body of its own when there is none, and Detach takes them off; a rigid body
 * that comes or goes moves its colliders between the two. The lists hold plain pointers, so a
 * component must be removed before it dies.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/object_hooks.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_builder.h"

namespace engine {
namespace {

// Solver passes per step: more of them resolve contacts more exactly and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Frame durations are sums of floats; a step owed by less than this is owed.
constexpr double kStepTolerance = 1e-6;

// Box2D keeps a fixture's user data as an integer; it holds the collider's address.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

bool IsLive(const Collider2D* collider) { return collider && collider->IsActiveAndEnabled(); }

}  // namespace

// Box2D reports contacts per pair of fixtures, from inside its step; this
// keeps a count per pair of colliders, so a collider made of several pieces
// still enters once, and queues the entries for after the step.
class PhysicsSystem::ContactQueue : public b2ContactListener {
 public:
  // Held as Refs because the hooks of an earlier entry may destroy a collider before this one's
  // turn.
  struct Entry {
    Ref<Collider2D> a, b;
    bool trigger;
  };

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    // Only the count's move from 0 to 1 queues an entry: a polygon of three triangles resting on a
    // box with two of them counts 2 and enters once.
    if (++_touching[Key(a, b)] == 1) {
      // One sensor is enough to make the whole contact a trigger, for both sides.
      bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
      _entries.push_back({a, b, trigger});
    }
  }
  // Also called outside the step, when a touching fixture is destroyed.
  void EndContact(b2Contact* contact) override {
    // The pair is erased at zero so that its next touch enters again, and so that the address of a
    // destroyed collider doesn't stay behind as a key.
    auto it = _touching.find(Key(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
    if (it != _touching.end() && --it->second <= 0) _touching.erase(it);
  }

  std::vector<Entry> Take() { return std::exchange(_entries, {}); }

 private:
  // Box2D may name the two fixtures in either order; sorting the addresses gives both orders the
  // same key. The return type copies the pointers out of the references std::minmax gives.
  static std::pair<Collider2D*, Collider2D*> Key(Collider2D* a, Collider2D* b) { return std::minmax(a, b); }

  std::map<std::pair<Collider2D*, Collider2D*>, int> _touching;
  std::vector<Entry> _entries;
};

PhysicsSystem::PhysicsSystem()
    : _world(std::make_unique<b2World>(b2Vec2{0, -9.81f * kMetresPerUnit})),
      _contacts(std::make_unique<ContactQueue>()) {
  _world->SetContactListener(_contacts.get());
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system (an engine torn down in an unusual
  // order) must not touch the freed world.
  for (Rigidbody2D* body : _bodies) {
    body->_body = nullptr;
    body->_system = nullptr;
  }
  for (Collider2D* collider : _colliders) {
    collider->_body = nullptr;
    collider->_fixtures.clear();
    collider->_system = nullptr;
  }
  // Members are destroyed in reverse order, the queue before the world, so the world has to let go
  // of its listener first.
  _world->SetContactListener(nullptr);
}

Vector2 PhysicsSystem::Gravity() const { return ToUnits(_world->GetGravity()); }

void PhysicsSystem::SetGravity(Vector2 gravity) { _world->SetGravity(ToMetres(gravity)); }

// Kinematic bodies don't count, even while they move.
bool PhysicsSystem::AnyAwake() const {
  return std::any_of(_bodies.begin(), _bodies.end(),
                     [](const Rigidbody2D* body) { return !body->IsKinematic() && !body->IsSleeping(); });
}

void PhysicsSystem::Step() {
  FollowTransforms();
  _accumulator += FrameDuration();
  int steps = 0;
  // A frame of 0.05 s runs two steps and leaves about 0.01 s for the next frame. A sum of
  // 0.0199995 s still runs its step through the tolerance; the accumulator then dips just below
  // zero and the next frame makes up for it.
  while (_accumulator + kStepTolerance >= kFixedStep && steps < kMaxStepsPerFrame) {
    _accumulator -= kFixedStep;
    ++steps;
    if (steps > 1) FollowTransforms();  // a contact hook may have moved something
    _world->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    // Comes before the dispatch, so that hooks see the transforms as this step left them.
    WriteTransforms();
    DispatchContacts();
  }
  // After a stall of 0.5 s, eight steps use 0.16 s; of the 0.34 s left, only 0.02 s is kept.
  if (steps == kMaxStepsPerFrame) _accumulator = std::min(_accumulator, static_cast<double>(kFixedStep));
}

void PhysicsSystem::FollowTransforms() {
  for (Rigidbody2D* body : _bodies) FollowTransform(*body->_body, body->GetTransform(), body->_synced);
  for (Collider2D* collider : _colliders) {
    // A collider riding a rigid body shares that body, which the loop above has already handled.
    if (collider->_ownsBody) FollowTransform(*collider->_body, collider->GetTransform(), collider->_synced);
  }
}

void PhysicsSystem::WriteTransforms() {
  for (Rigidbody2D* body : _bodies) {
    // Sleeping bodies too: the step that put a body to sleep still moved it.
    if (!body->_body->IsEnabled()) continue;
    WritePose(body->GetTransform(), *body->_body);
    // Read back from the transform rather than taken from the body: otherwise a rounding
    // difference in the transform could pass for a move made by something else.
    body->_synced = ReadPose(body->GetTransform());
  }
}

void PhysicsSystem::DispatchContacts() {
  for (const ContactQueue::Entry& entry : _contacts->Take()) {
    Collider2D* a = entry.a.TryGet();
    Collider2D* b = entry.b.TryGet();
    // Each side is checked just before its turn: the first side's hooks may
    // have disabled or destroyed the second.
    auto deliver = [&](Collider2D& self, Collider2D& other) {
      if (!IsLive(&self) || !IsLive(&other)) return;
      if (entry.trigger) {
        CallOnComponents(self.Object(), "OnTriggerEnter2D", [&](Component& c) { c.OnTriggerEnter2D(other); });
      } else {
        Collision2D collision{other, other.Object(), other.Object().Tag()};
        CallOnComponents(self.Object(), "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(collision); });
      }
    };
    if (!a || !b) continue;
    deliver(*a, *b);
    deliver(*b, *a);
  }
}

SceneObject* PhysicsSystem::OverlapPoint(Vector2 world) {
  // Something may have moved since the last step, and the query sees only where the bodies are.
  FollowTransforms();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      // A collider of several pieces is reported once per piece but kept once. The query itself
      // only compares bounding boxes, so TestPoint decides.
      if (fixture->TestPoint(point) && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
      // Returning true keeps the query going; the topmost can be chosen only among all the hits.
      return true;
    }
  } query;
  query.point = ToMetres(world);
  b2AABB box;
  box.lowerBound = query.point - b2Vec2{b2_linearSlop, b2_linearSlop};
  box.upperBound = query.point + b2Vec2{b2_linearSlop, b2_linearSlop};
  _world->QueryAABB(&query, box);

  auto rank = [&](const Collider2D* c) {
    std::optional<std::pair<int, int>> drawn = _drawRank ? _drawRank(c->Object()) : std::nullopt;
    // Compared from left to right: drawn before undrawn, then (layer, order), then the sequence.
    // So (0, 5) beats (0, 3), and even (-1, 0) beats a collider that doesn't draw. Sequences are
    // unique, so two colliders never tie.
    return std::make_tuple(drawn.has_value(), drawn.value_or(std::pair{0, 0}), c->_sequence);
  };
  Collider2D* top = nullptr;
  for (Collider2D* c : query.hits) {
    if (IsLive(c) && (!top || rank(c) > rank(top))) top = c;
  }
  return top ? &top->Object() : nullptr;
}

void PhysicsSystem::Add(Rigidbody2D& body) {
  BodyPose pose = body.TransformPose();
  b2BodyDef def;
  def.type = body._bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToMetres(pose.position);
  def.angle = pose.degrees * kDegToRad;
  def.linearVelocity = ToMetres(body._velocity);
  def.angularVelocity = body._angularVelocity * kDegToRad;
  def.awake = body._awake;
  def.enabled = body._simulated;
  def.gravityScale = body._gravityScale;
  body._body = _world->CreateBody(&def);
  body._synced = pose;
  body._system = this;
  _bodies.push_back(&body);
  // Colliders enabled before the body were static until now.
  for (Collider2D* collider : _colliders) {
    // Needs body._body to be set already, since Attach looks there for a body to ride.
    if (&collider->Object() == &body.Object()) Rebuild(*collider);
  }
}

void PhysicsSystem::Remove(Rigidbody2D& body) {
  std::vector<Collider2D*> riders;
  for (Collider2D* collider : _colliders) {
    if (collider->_body == body._body) {
      // Must happen before DestroyBody, which frees the fixtures these colliders still point to.
      // Detach clears their _body, hence the separate list of riders.
      Detach(*collider);
      riders.push_back(collider);
    }
  }
  // Keep what the body knew, for when it is enabled again.
  body._bodyType = body.BodyType();
  body._gravityScale = body.GravityScale();
  body._velocity = body.Velocity();
  body._angularVelocity = body.AngularVelocity();
  body._awake = !body.IsSleeping();
  body._simulated = body.Simulated();
  _world->DestroyBody(body._body);
  body._body = nullptr;
  body._system = nullptr;
  std::erase(_bodies, &body);
  // By now body._body is null, so Attach gives each rider a static body of its own.
  for (Collider2D* collider : riders) Attach(*collider);
}

void PhysicsSystem::Add(Collider2D& collider) {
  // Given once and kept when the collider is disabled and enabled again; 0 means never enabled, as
  // the first number handed out is 1.
  if (collider._sequence == 0) collider._sequence = ++_nextSequence;
  collider._system = this;
  _colliders.push_back(&collider);
  Attach(collider);
}

void PhysicsSystem::Remove(Collider2D& collider) {
  Detach(collider);
  collider._system = nullptr;
  std::erase(_colliders, &collider);
}

void PhysicsSystem::Rebuild(Collider2D& collider) {
  Detach(collider);
  Attach(collider);
}

void PhysicsSystem::Attach(Collider2D& collider) {
  Rigidbody2D* rider = collider.Object().GetComponent<Rigidbody2D>();
  // The component may be there without a b2Body, before it is added or after it is removed; the
  // collider is static then.
  if (rider && rider->_body) {
    collider._body = rider->_body;
    collider._ownsBody = false;
  } else {
    BodyPose pose = ReadPose(collider.GetTransform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToMetres(pose.position);
    def.angle = pose.degrees * kDegToRad;
    collider._body = _world->CreateBody(&def);
    collider._ownsBody = true;
    collider._synced = pose;
  }
  b2FixtureDef material;
  material.friction = collider._friction;
  material.restitution = collider._bounciness;
  material.density = collider._density;
  material.isSensor = collider._isTrigger;
  // Copied into each of the collider's fixtures; ColliderOf reads it back in contacts and queries.
  material.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  Vector3 scale = collider.GetTransform().LossyScale();
  // The builder keeps references to the material and to _fixtures, so both must outlive it.
  ShapeBuilder builder(*collider._body, material, collider._offset, {scale.x, scale.y}, collider._fixtures,
                       collider.Describe());
  collider.AddShapes(builder);
}

void PhysicsSystem::Detach(Collider2D& collider) {
  if (!collider._body) return;
  if (collider._ownsBody) {
    // Destroying a body takes its fixtures along. A shared body has to stay, so there only this
    // collider's own fixtures go.
    _world->DestroyBody(collider._body);
  } else {
    for (b2Fixture* fixture : collider._fixtures) collider._body->DestroyFixture(fixture);
  }
  collider._fixtures.clear();
  collider._body = nullptr;
  collider._ownsBody = false;
}

PhysicsSystem& InstallPhysics(Engine& engine) {
  return engine.AddSystem(Phase::Physics, std::make_unique<PhysicsSystem>());
}

PhysicsSystem* CurrentPhysics() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsSystem>() : nullptr;
}

}  // namespace engine
