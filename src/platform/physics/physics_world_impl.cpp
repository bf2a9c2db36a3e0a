// How the world's slots become Bullet objects: the Bullet world's set-up,
// adding and removing objects, placing them, moves applied before a step and
// the trigger pairs collected after it.
#include "platform/physics/detail/physics_world_impl.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/core/log.h"
#include "platform/physics/bullet/bullet_memory.h"
#include "platform/physics/bullet/tree_rebuild.h"
#include "platform/physics/detail/bullet_convert.h"

namespace swell {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::FilterGroup;
using physics_detail::FromBt;
using physics_detail::kNoSlot;
using physics_detail::ToBt;

namespace {
// At start-up, before any world or shape is made.
[[maybe_unused]] const bool kLineAlignedBlocks = (physics_detail::UseLineAlignedBlocks(), true);

// The live slot `id` names: its index in range, alive, of the same generation.
template <class Slots, class Id>
auto LiveSlot(Slots& slots, Id id) -> decltype(&slots[0]) {
  if (id.index < slots.size() && slots[id.index].alive &&
      slots[id.index].generation == id.generation) {
    return &slots[id.index];
  }
  return nullptr;
}
}  // namespace

void physics_detail::Fail(const char* operation, const std::string& problem) {
  Log::Error(std::string("PhysicsWorld::") + operation + ": " + problem);
}

PhysicsWorld::Impl::Impl() {
  physics_detail::PresizePairCache(*broadphase.getOverlappingPairCache(), dispatcher, kPoolSize);
  physics_detail::UseCapsuleBoxAlgorithm(dispatcher, capsuleBox);
  enters.reserve(256);
  exits.reserve(256);
  // Only moving objects need their bounds refreshed each step; statics sleep.
  world.setForceUpdateAllAabbs(false);
  // A moving object's leaf is searched anew (taken out of its tree, put back
  // from the root and met with both trees) whenever the object leaves the
  // leaf's box. Boxes stretched ahead of the motion by the object's own size
  // spare a runner most of those searches (some 7 % of a race's
  // instructions). Only the broadphase sees the stretch: contacts and
  // triggers come from the shapes themselves.
  broadphase.setVelocityPrediction(2.0f);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  world.setGravity(btVector3(0, -9.81f, 0));
  // One solver batch for all contacts instead of one per island: per-island
  // lists are private to Bullet and grow whenever an island gets bigger.
  world.getSimulationIslandManager()->setSplitIslands(false);
}

PhysicsWorld::Impl::~Impl() {
  for (uint32_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i].alive && colliders[i].inWorld && colliders[i].body == kNoSlot) {
      world.removeCollisionObject(colliders[i].staticObject.get());
    }
  }
  for (BodySlot& body : bodies) {
    if (body.alive) world.removeRigidBody(body.rigidBody.get());
  }
}

ColliderSlot* PhysicsWorld::Impl::Find(ColliderId id, const char* operation) {
  ColliderSlot* slot = LiveSlot(colliders, id);
  if (slot == nullptr) physics_detail::Fail(operation, "unknown or removed collider");
  return slot;
}

const ColliderSlot* PhysicsWorld::Impl::Find(ColliderId id) const {
  return LiveSlot(colliders, id);
}

BodySlot* PhysicsWorld::Impl::Find(BodyId id, const char* operation) {
  BodySlot* slot = LiveSlot(bodies, id);
  if (slot == nullptr) physics_detail::Fail(operation, "unknown or removed body");
  return slot;
}

const BodySlot* PhysicsWorld::Impl::Find(BodyId id) const {
  return LiveSlot(bodies, id);
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(ColliderSlot& collider) {
  if (collider.body != kNoSlot) return bodies[collider.body].rigidBody.get();
  return collider.staticObject.get();
}

PhysicsPose PhysicsWorld::Impl::BodyPose(const BodySlot& body) const {
  const btTransform& t = body.rigidBody->getWorldTransform();
  const btVector3 origin = t.getOrigin() - t.getBasis() * ToBt(body.offset);
  return {FromBt(origin), FromBt(t.getRotation())};
}

void PhysicsWorld::Impl::PlaceBody(BodySlot& body, PhysicsPose pose, bool resetInterpolation) {
  ++changes;
  btRigidBody& rb = *body.rigidBody;
  btTransform t = rb.getWorldTransform();
  const btQuaternion rotation = ToBt(pose.rotation);
  // Keep the basis bit for bit when the rotation does not change, so repeated
  // moves do not drift it through quaternion round trips.
  if (!(FromBt(t.getRotation()) == pose.rotation)) t.setRotation(rotation);
  t.setOrigin(ToBt(pose.position) + t.getBasis() * ToBt(body.offset));
  rb.setWorldTransform(t);
  if (resetInterpolation) rb.setInterpolationWorldTransform(t);
  if (rb.getBroadphaseHandle() != nullptr) world.updateSingleAabb(&rb);
}

void PhysicsWorld::Impl::PlaceStatic(ColliderSlot& collider) {
  ++changes;
  const Vec3 center =
      collider.rotation * (collider.scale * physics_detail::CenterOf(collider.shape));
  btCollisionObject& object = *collider.staticObject;
  object.setWorldTransform(ToBt(collider.position + center, collider.rotation));
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy == nullptr) return;
  // The broadphase moves any updated proxy out of its static tree, so skip
  // updates that leave the bounds as they were (a spinning coin).
  btVector3 lo;
  btVector3 hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (lo == proxy->m_aabbMin && hi == proxy->m_aabbMax) return;
  // What the world's bounds refresh does for a static, without measuring it again.
  broadphase.setAabb(proxy, lo, hi, &dispatcher);
}

void PhysicsWorld::Impl::AddBodyToWorld(BodySlot& body, int group) {
  world.addRigidBody(body.rigidBody.get(), group, -1);
  ++addedSinceOptimize;
}

void PhysicsWorld::Impl::OptimizeBroadphaseAfterLoads() {
  // Trees grown by insertion (a scene load) are slow to query. Two steps after
  // a burst of additions the broadphase has moved the new statics into its
  // static tree; then both trees are rebuilt top-down once.
  if (addedSinceOptimize >= kOptimizeAfterAdditions) {
    addedSinceOptimize = 0;
    stepsUntilOptimize = 2;
  }
  if (stepsUntilOptimize > 0 && --stepsUntilOptimize == 0) {
    physics_detail::RebuildBroadphaseTrees(broadphase);
  }
}

void PhysicsWorld::Impl::AddToWorld(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  if (c.inWorld) return;
  ++changes;
  const int triggerFlag = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body == kNoSlot) {
    btCollisionObject& object = *c.staticObject;
    object.setCollisionShape(c.built.shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | triggerFlag);
    object.setUserIndex(static_cast<int>(slot));
    // Awake statics would cost every step; they are moved only when moved.
    object.setActivationState(ISLAND_SLEEPING);
    c.inWorld = true;
    PlaceStatic(c);
    world.addCollisionObject(&object, FilterGroup(c.layer), -1);
    ++addedSinceOptimize;
    return;
  }
  BodySlot& body = bodies[c.body];
  btRigidBody& rb = *body.rigidBody;
  const PhysicsPose pose = BodyPose(body);
  world.removeRigidBody(&rb);
  rb.setCollisionShape(c.built.shape.get());
  rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE) |
                       triggerFlag);
  rb.setUserIndex(static_cast<int>(slot));
  body.offset = c.scale * physics_detail::CenterOf(c.shape);
  PlaceBody(body, pose, true);
  AddBodyToWorld(body, FilterGroup(c.layer));
  c.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  if (!c.inWorld) return;
  ++changes;
  c.inWorld = false;
  if (c.body == kNoSlot) {
    world.removeCollisionObject(c.staticObject.get());
    return;
  }
  // The body stays in the world without a shape: it keeps falling but touches nothing.
  BodySlot& body = bodies[c.body];
  btRigidBody& rb = *body.rigidBody;
  const PhysicsPose pose = BodyPose(body);
  world.removeRigidBody(&rb);
  rb.setCollisionShape(&emptyShape);
  rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  rb.setUserIndex(-1);
  body.offset = kVec3Zero;
  PlaceBody(body, pose, true);
  AddBodyToWorld(body, 0);
}

void PhysicsWorld::Impl::RebuildShape(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  const bool wasInWorld = c.inWorld;
  RemoveFromWorld(slot);
  c.built = physics_detail::BuildShape(c.shape, c.scale);
  if (c.staticObject) c.staticObject->setCollisionShape(c.built.shape.get());
  if (wasInWorld) AddToWorld(slot);
}

void PhysicsWorld::Impl::DetachFromBody(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  if (c.body == kNoSlot) return;
  BodySlot& body = bodies[c.body];
  RemoveFromWorld(slot);
  const PhysicsPose pose = BodyPose(body);
  body.collider = kNoSlot;
  c.body = kNoSlot;
  c.position = pose.position;
  c.rotation = pose.rotation;
  if (!c.staticObject) c.staticObject = std::make_unique<btCollisionObject>();
  c.staticObject->setCollisionShape(c.built.shape.get());
  if (c.enabled) AddToWorld(slot);
}

void PhysicsWorld::Impl::AttachToBody(uint32_t slot, uint32_t bodySlot) {
  ColliderSlot& c = colliders[slot];
  if (c.body == bodySlot) return;
  DetachFromBody(slot);
  BodySlot& body = bodies[bodySlot];
  if (body.collider != kNoSlot) DetachFromBody(body.collider);
  RemoveFromWorld(slot);
  const PhysicsPose pose = BodyPose(body);
  c.body = bodySlot;
  c.position = pose.position;
  c.rotation = pose.rotation;
  body.collider = slot;
  if (c.enabled) AddToWorld(slot);
}

// Runs right before the step. A moved body keeps its basis bit for bit.
void PhysicsWorld::Impl::ApplyPendingMoves() {
  for (BodySlot& body : bodies) {
    if (!body.alive || !body.pendingMove) continue;
    ++changes;
    btRigidBody& rb = *body.rigidBody;
    btTransform t = rb.getWorldTransform();
    t.setOrigin(ToBt(*body.pendingMove) + t.getBasis() * ToBt(body.offset));
    body.pendingMove.reset();
    rb.setWorldTransform(t);
    const bool kinematic = rb.isKinematicObject();
    // The step derives the kinematic velocity from the move, so it pushes.
    if (!kinematic) {
      rb.setInterpolationWorldTransform(t);
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
      rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
      rb.activate(true);
    }
    if (rb.getBroadphaseHandle() != nullptr) world.updateSingleAabb(&rb);
  }
}

void PhysicsWorld::Impl::CollectTriggerPairs() {
  triggers.Update(dispatcher);
  const auto toPair = [this](uint64_t key) {
    ColliderId a = IdOf(physics_detail::TriggerTracker::Low(key));
    ColliderId b = IdOf(physics_detail::TriggerTracker::High(key));
    uint64_t keyA = colliders[a.index].userKey;
    uint64_t keyB = colliders[b.index].userKey;
    if (std::tie(keyB, b) < std::tie(keyA, a)) {
      std::swap(a, b);
      std::swap(keyA, keyB);
    }
    return TriggerPair{a, b, keyA, keyB};
  };
  const auto order = [](const TriggerPair& x, const TriggerPair& y) {
    return std::tie(x.userKeyA, x.userKeyB, x.a, x.b) < std::tie(y.userKeyA, y.userKeyB, y.a, y.b);
  };
  enters.clear();
  exits.clear();
  for (uint64_t key : triggers.Entered()) enters.push_back(toPair(key));
  for (uint64_t key : triggers.Exited()) exits.push_back(toPair(key));
  std::sort(enters.begin(), enters.end(), order);
  std::sort(exits.begin(), exits.end(), order);
}
}  // namespace swell
