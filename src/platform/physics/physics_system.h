#pragma once
// The physics phase of the frame: pushes moved transforms and body moves
// into the world, steps it by the scaled delta, writes body poses back to
// their transforms and sends trigger enters to the behaviours of both objects
// (in the world's deterministic pair order).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace swell {

class Collider;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void OnPhase(FramePhase phase) override;

  PhysicsWorld& world() { return world_; }

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  Collider* ColliderOf(ColliderId id) const;
  // Brings every body and collider whose transform changed (or that has a move
  // pending) up to date; the ones that did not change cost nothing.
  void SyncTransforms();
  // Called by a registered body or collider whose transform changed.
  void NoteChanged(Rigidbody& b);
  void NoteChanged(Collider& c);

 private:
  void Step();
  void DispatchTriggers();
  void SendTriggerEnter(GameObject& target, Collider& other);
  template <class T>
  static void Enqueue(std::vector<T*>& changed, T& item);
  template <class T>
  static void Dequeue(std::vector<T*>& changed, T& item);
  template <class T>
  static void SortBySyncOrder(std::vector<T*>& changed);

  PhysicsWorld world_;
  std::vector<Rigidbody*> bodies_;
  // Registered colliders by their world slot (a query hit names a slot; null
  // when free). Also the list of them all: leaving it takes constant time,
  // where a course of thousands loses colliders at every pickup.
  std::vector<Collider*> bySlot_;
  size_t colliderCount_ = 0;
  // Changed since the last sync, each once, in no order until the sync sorts them.
  std::vector<Rigidbody*> changedBodies_;
  std::vector<Collider*> changedColliders_;
  uint64_t nextSyncOrder_ = 0;
  std::vector<TriggerPair> pairs_;
  std::vector<Ref<Behaviour>> receivers_;
};

// Adds the physics system to an engine.
PhysicsSystem& InstallPhysics(Engine& engine);
// Registers the collider and rigidbody classes for scene files.
void RegisterPhysicsTypes();

}  // namespace swell
