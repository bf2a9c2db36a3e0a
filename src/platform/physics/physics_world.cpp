// PhysicsWorld: creation and removal of colliders and bodies, their placement,
// and the step with its trigger pairs, checked and handed to the slots and
// Bullet objects of physics_world_impl.cpp. Queries live in
// physics_queries.cpp, the debug listing in physics_debug.cpp.
#include "platform/physics/physics_world.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_world_impl.h"

namespace swell {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::Fail;
using physics_detail::FilterGroup;
using physics_detail::FromBt;
using physics_detail::kNoSlot;
using physics_detail::ToBt;

namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Normalised rotation, or nothing for a rotation that is not finite or has no length.
std::optional<Quat> UsableRotation(Quat q) {
  const float length = glm::length(q);
  if (!std::isfinite(length) || length < 1e-6f) return std::nullopt;
  return q / length;
}

// Hands out a slot index, reusing the most recently freed slot first: with free slots {4, 7} it
// returns 7 and leaves {4}. Growing the slot vector may move its elements, so a reference to a
// slot taken before this call must not be used after it. The caller fills in the slot, whose
// generation is left as it was.
template <typename Slot>
uint32_t Allocate(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
  if (!free.empty()) {
    const uint32_t index = free.back();
    free.pop_back();
    return index;
  }
  slots.emplace_back();
  // Room for every slot on the free list, so removing one (a coin picked up
  // mid-race) never allocates.
  free.reserve(slots.capacity());
  return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because the unique_ptr needs its full definition
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) return Fail("SetGravity", "gravity is not finite");
  impl_->world.setGravity(ToBt(gravity));
  // Bodies that opted out of gravity are held at zero whatever the world's value. The alive test
  // comes first because a freed slot has no rigid body to dereference.
  for (BodySlot& body : impl_->bodies) {
    if (body.alive && !body.useGravity) body.rigidBody->setGravity(btVector3(0, 0, 0));
  }
}

Vec3 PhysicsWorld::Gravity() const {
  return FromBt(impl_->world.getGravity());
}

// Advances the world by dt and refreshes the trigger lists. Moves are applied before the
// simulation so that contacts are found at the new poses, and pairs are collected last, from the
// finished step.
void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  // Cleared ahead of the early returns, so a paused or rejected step reports no enters or exits
  // instead of repeating those of the step before.
  m.enters.clear();
  m.exits.clear();
  if (dt == 0) return;  // a paused frame: nothing moves, nothing new touches
  if (!std::isfinite(dt) || dt < 0) {
    return Fail("Step", "time step " + std::to_string(dt) + " is not a positive number");
  }
  ++m.changes;
  m.ApplyPendingMoves();
  // One internal step of exactly dt: no accumulator, no interpolation.
  m.world.stepSimulation(dt, 0, dt);
  for (uint32_t slot : m.movedColliders) {
    ColliderSlot& c = m.colliders[slot];
    // RemoveCollider resets a slot without taking its index off this list, so an entry may name a
    // slot since emptied or reused, or appear twice. The flag decides whether there is still a
    // mark to take down.
    if (!c.moved) continue;
    c.moved = false;
    if (c.staticObject) c.staticObject->setUserIndex2(0);
  }
  m.movedColliders.clear();
  m.OptimizeBroadphaseAfterLoads();
  m.CollectTriggerPairs();
}

// Returns a reference to the list that the next Step clears and refills, so a caller that needs
// the pairs for longer must copy them.
const std::vector<TriggerPair>& PhysicsWorld::TriggerEnters() const {
  return impl_->enters;
}
const std::vector<TriggerPair>& PhysicsWorld::TriggerExits() const {
  return impl_->exits;
}

// Creates a collider, static or attached to a body, and returns an invalid id on bad input. Every
// check runs before Allocate, so a rejected description takes no slot.
ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  Impl& m = *impl_;
  if (const std::string problem = physics_detail::ShapeProblem(desc.shape); !problem.empty()) {
    Fail("CreateCollider", problem);
    return {};
  }
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    Fail("CreateCollider", "layer " + std::to_string(desc.layer) + " is outside 0..31");
    return {};
  }
  const std::optional<Quat> rotation = UsableRotation(desc.rotation);
  if (!Finite(desc.position) || !Finite(desc.scale) || !rotation) {
    Fail("CreateCollider", "position, rotation or scale is not finite");
    return {};
  }
  // An invalid body id simply means a static collider, but an id that looks valid and no longer
  // finds its body fails the creation. Otherwise a collider meant to move would silently become a
  // static one.
  if (desc.body.IsValid() && m.Find(desc.body, "CreateCollider") == nullptr) return {};
  if (desc.body.IsValid() && std::holds_alternative<MeshShape>(desc.shape)) {
    Fail("CreateCollider", "a mesh collider cannot move with a body");
    return {};
  }

  const uint32_t slot = Allocate(m.colliders, m.freeColliders);
  ColliderSlot& c = m.colliders[slot];
  c.alive = true;
  c.shape = desc.shape;
  c.isTrigger = desc.isTrigger;
  c.enabled = desc.enabled;
  c.layer = desc.layer;
  c.userKey = desc.userKey;
  c.position = desc.position;
  c.rotation = *rotation;
  c.scale = desc.scale;
  c.built = physics_detail::BuildShape(c.shape, c.scale);
  // Made even for a collider that starts on a body. It keeps a plain pointer to the shape, which
  // the slot's `built` owns, so the shape must live as long as the object uses it.
  c.staticObject = std::make_unique<btCollisionObject>();
  c.staticObject->setCollisionShape(c.built.shape.get());
  if (desc.body.IsValid()) {
    m.AttachToBody(slot, desc.body.index);
  } else if (c.enabled) {
    m.AddToWorld(slot);
  }
  return m.IdOf(slot);
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
  Impl& m = *impl_;
  ColliderSlot* c = m.Find(id, "RemoveCollider");
  if (c == nullptr) return;
  // Has to precede the slot reset below, which destroys the collision object that the world would
  // still point to.
  m.RemoveFromWorld(id.index);
  // Clears the body's link back to this slot; otherwise a later RemoveBody would detach whichever
  // collider had taken the slot over.
  if (c->body != kNoSlot) m.bodies[c->body].collider = kNoSlot;
  m.triggers.Forget(id.index);
  // Saved before the reset wipes it, and raised by one so that old ids stop matching. After the
  // collider {3, 0} is removed, the next one in slot 3 is {3, 1}.
  const uint32_t generation = c->generation + 1;
  *c = ColliderSlot{};
  c->generation = generation;
  m.freeColliders.push_back(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return impl_->Find(id) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  ColliderSlot* c = impl_->Find(id, "SetColliderEnabled");
  if (c == nullptr || c->enabled == enabled) return;
  c->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(id.index);
  } else {
    impl_->RemoveFromWorld(id.index);
    impl_->triggers.Forget(id.index);
  }
}

bool PhysicsWorld::ColliderEnabled(ColliderId id) const {
  const ColliderSlot* c = impl_->Find(id);
  return c != nullptr && c->enabled;
}

// Switches a collider between solid and trigger. One that is in the world is taken out and added
// again so that it is registered under its new role, and its recorded trigger pairs are dropped
// even if it is disabled.
void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
  ColliderSlot* c = impl_->Find(id, "SetColliderTrigger");
  if (c == nullptr || c->isTrigger == isTrigger) return;
  c->isTrigger = isTrigger;
  if (c->inWorld) {
    impl_->RemoveFromWorld(id.index);
    impl_->AddToWorld(id.index);
  }
  impl_->triggers.Forget(id.index);
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
  ColliderSlot* c = impl_->Find(id, "SetColliderLayer");
  if (c == nullptr) return;
  if (layer < 0 || layer >= kLayerCount) {
    return Fail("SetColliderLayer", "layer " + std::to_string(layer) + " is outside 0..31");
  }
  c->layer = layer;
  ++impl_->changes;
  if (c->inWorld) {
    // Written straight into the broadphase proxy, with no removal and re-adding. The proxy exists
    // only while the object is in a world, hence the test above; otherwise just the slot's layer
    // is updated.
    impl_->ObjectOf(*c)->getBroadphaseHandle()->m_collisionFilterGroup = FilterGroup(layer);
  }
}

// Places a collider. For one attached to a body the pose is the body's, so position and rotation
// go to SetBodyPose and only the scale is stored in the collider's slot. A static one records the
// pose itself and is marked for the next step if it is in the world.
void PhysicsWorld::SetColliderPose(ColliderId id, Vec3 position, Quat rotation, Vec3 scale) {
  Impl& m = *impl_;
  ColliderSlot* c = m.Find(id, "SetColliderPose");
  if (c == nullptr) return;
  const std::optional<Quat> unit = UsableRotation(rotation);
  if (!Finite(position) || !Finite(scale) || !unit) {
    return Fail("SetColliderPose", "position, rotation or scale is not finite");
  }
  const bool scaleChanged = !(scale == c->scale);
  if (c->body != kNoSlot) {
    if (scaleChanged) {
      // Stored before the rebuild, which is given only the slot index and so has to find the new
      // scale in the slot.
      c->scale = scale;
      m.RebuildShape(id.index);
    }
    BodySlot& body = m.bodies[c->body];
    SetBodyPose({c->body, body.generation}, position, *unit);
    return;
  }
  if (!scaleChanged && position == c->position && *unit == c->rotation) return;
  // A sphere turning about its own centre changes nothing physical: only the
  // recorded rotation follows (a spinning coin costs no broadphase work).
  const bool turnsInPlace = !scaleChanged && position == c->position && IsCentredSphere(c->shape);
  c->position = position;
  c->rotation = *unit;
  if (turnsInPlace) return;
  if (scaleChanged) {
    c->scale = scale;
    m.RebuildShape(id.index);
  } else {
    m.PlaceStatic(*c);
  }
  if (c->inWorld) {
    // A moved static takes part in the next step's contacts.
    c->staticObject->setUserIndex2(physics_detail::kMovedMark);
    // The flag keeps a collider that moves several times between steps from being listed more than
    // once.
    if (!c->moved) {
      c->moved = true;
      m.movedColliders.push_back(id.index);
    }
  }
}

// Attaches a collider to a body, or detaches it when given an invalid id. An id that looks valid
// but whose body is gone changes nothing; it does not detach.
void PhysicsWorld::SetColliderBody(ColliderId id, BodyId body) {
  Impl& m = *impl_;
  ColliderSlot* c = m.Find(id, "SetColliderBody");
  if (c == nullptr) return;
  if (!body.IsValid()) return m.DetachFromBody(id.index);
  if (m.Find(body, "SetColliderBody") == nullptr) return;
  if (std::holds_alternative<MeshShape>(c->shape)) {
    return Fail("SetColliderBody", "a mesh collider cannot move with a body");
  }
  m.AttachToBody(id.index, body.index);
}

uint64_t PhysicsWorld::ColliderUserKey(ColliderId id) const {
  const ColliderSlot* c = impl_->Find(id);
  return c != nullptr ? c->userKey : 0;
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& m = *impl_;
  if (!std::isfinite(desc.mass) || desc.mass <= 0) {
    Fail("CreateBody", "mass " + std::to_string(desc.mass) + " is not a positive number");
    return {};
  }
  const std::optional<Quat> rotation = UsableRotation(desc.rotation);
  if (!Finite(desc.position) || !rotation) {
    Fail("CreateBody", "position or rotation is not finite");
    return {};
  }
  const uint32_t slot = Allocate(m.bodies, m.freeBodies);
  BodySlot& body = m.bodies[slot];
  body.alive = true;
  body.type = desc.type;
  body.mass = desc.mass;
  body.useGravity = desc.useGravity;
  // Bullet gets no motion state, so the pose is held by the rigid body itself. The body starts on
  // the shared empty shape, since its collider is attached separately.
  btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, &m.emptyShape);
  info.m_startWorldTransform = ToBt(desc.position, *rotation);
  body.rigidBody = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *body.rigidBody;
  // With a zero angular factor contacts cannot spin the body; its rotation changes only when a
  // pose is set.
  rb.setAngularFactor(0);
  rb.setUserIndex(-1);
  // The body never falls asleep, so it keeps being simulated even when it has been at rest for a
  // while.
  rb.forceActivationState(DISABLE_DEACTIVATION);
  // The flag makes Bullet skip this body when the world hands out its gravity, so it has to be set
  // before the body is added.
  if (!desc.useGravity) rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  m.AddBodyToWorld(body, 0);
  if (!desc.useGravity) rb.setGravity(btVector3(0, 0, 0));
  const BodyId id{slot, body.generation};
  // The body is built as a dynamic one with its real mass and then switched. SetKinematic tests
  // Bullet's flag and not `type`, so the type stored above does not make it return early.
  if (desc.type == BodyType::Kinematic) SetKinematic(id, true);
  return id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
  Impl& m = *impl_;
  BodySlot* body = m.Find(id, "RemoveBody");
  if (body == nullptr) return;
  // The collider outlives its body: it is detached first, while the body's slot is still intact.
  if (body->collider != kNoSlot) m.DetachFromBody(body->collider);
  m.world.removeRigidBody(body->rigidBody.get());
  const uint32_t generation = body->generation + 1;
  *body = BodySlot{};
  body->generation = generation;
  m.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return impl_->Find(id) != nullptr;
}

// Only records the target; the next Step with a positive dt applies it before simulating. A second
// call before then replaces the first, so moves do not add up.
void PhysicsWorld::MoveBodyPosition(BodyId id, Vec3 position) {
  BodySlot* body = impl_->Find(id, "MoveBodyPosition");
  if (body == nullptr) return;
  if (!Finite(position)) return Fail("MoveBodyPosition", "position is not finite");
  body->pendingMove = position;
}

void PhysicsWorld::SetBodyPose(BodyId id, Vec3 position, Quat rotation) {
  Impl& m = *impl_;
  BodySlot* body = m.Find(id, "SetBodyPose");
  if (body == nullptr) return;
  const std::optional<Quat> unit = UsableRotation(rotation);
  if (!Finite(position) || !unit) return Fail("SetBodyPose", "position or rotation is not finite");
  const PhysicsPose current = m.BodyPose(*body);
  // Setting the pose the body already has does nothing. The comparison is exact, so even a tiny
  // difference places the body again.
  if (current.position == position && current.rotation == *unit) return;
  m.PlaceBody(*body, {position, *unit}, true);
  body->rigidBody->activate(true);
}

PhysicsPose PhysicsWorld::GetBodyPose(BodyId id) const {
  const BodySlot* body = impl_->Find(id);
  if (body == nullptr) {
    Fail("GetBodyPose", "unknown or removed body");
    return {};
  }
  return impl_->BodyPose(*body);
}

// Switches a body between simulated and kinematic, and brings it to rest in both directions. The
// mass in the slot is left alone, which is what lets a later switch back to dynamic restore it.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Impl& m = *impl_;
  BodySlot* body = m.Find(id, "SetKinematic");
  if (body == nullptr) return;
  btRigidBody& rb = *body->rigidBody;
  if (rb.isKinematicObject() == kinematic) return;
  const btVector3 zero(0, 0, 0);
  if (kinematic) {
    // Infinite mass without the static flag: the body stays a mover, pushed by nobody.
    rb.setMassProps(0, zero);
    // Bullet's setMassProps sets the static flag for zero mass, so the flag is cleared after that
    // call, not before.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb.setMassProps(body->mass, zero);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Follows setMassProps because Bullet turns the acceleration into a force using the body's
    // current mass.
    rb.setGravity(body->useGravity ? m.world.getGravity() : zero);
  }
  rb.updateInertiaTensor();
  rb.setLinearVelocity(zero);
  rb.setAngularVelocity(zero);
  rb.setInterpolationLinearVelocity(zero);
  rb.setInterpolationAngularVelocity(zero);
  // Bullet derives a kinematic body's velocity from the distance between this transform and the
  // current one, so a stale value would show up as a sudden burst of speed.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  body->type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const BodySlot* body = impl_->Find(id);
  return body != nullptr && body->rigidBody->isKinematicObject();
}

// An unknown or removed body gives zero, which a caller cannot tell from a body at rest.
Vec3 PhysicsWorld::BodyVelocity(BodyId id) const {
  const BodySlot* body = impl_->Find(id);
  return body != nullptr ? FromBt(body->rigidBody->getLinearVelocity()) : kVec3Zero;
}

void PhysicsWorld::SetBodyVelocity(BodyId id, Vec3 velocity) {
  BodySlot* body = impl_->Find(id, "SetBodyVelocity");
  if (body == nullptr) return;
  if (!Finite(velocity)) return Fail("SetBodyVelocity", "velocity is not finite");
  body->rigidBody->setLinearVelocity(ToBt(velocity));
  body->rigidBody->activate(true);
}

// Counts living colliders, disabled ones included: 10 slots with 3 on the free list make 7.
int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(impl_->colliders.size() - impl_->freeColliders.size());
}

int PhysicsWorld::BodyCount() const {
  return static_cast<int>(impl_->bodies.size() - impl_->freeBodies.size());
}

}  // namespace swell
