#pragma once
// The physics phase of the frame: pushes moved transforms and body moves
// into the world, steps it by the scaled delta, writes body poses back to
// their transforms and sends trigger enters to the behaviours of both objects
// (in the world's deterministic pair order).
#include <unordered_map>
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
  static PhysicsSystem* Current();

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  Collider* ColliderOf(ColliderId id) const;
  // Brings every collider that moved since the last step up to date (queries call it).
  void SyncTransforms();

 private:
  static uint64_t Key(ColliderId id) { return (uint64_t{id.index} << 32) | id.generation; }
  void Step();
  void DispatchTriggers();
  void SendTriggerEnter(GameObject& target, Collider& other);

  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<uint64_t, Collider*> byId_;
  std::vector<TriggerPair> pairs_;
  std::vector<Ref<Behaviour>> receivers_;
};

// Adds the physics system to an engine.
PhysicsSystem& InstallPhysics(Engine& engine);
// Registers the collider and rigidbody classes for scene files.
void RegisterPhysicsTypes();

}  // namespace swell
