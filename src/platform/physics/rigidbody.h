#pragma once
// A physics body: dynamic (gravity, rests on solid colliders, rotation
// frozen) or kinematic (frozen in place). Game code moves it by position;
// the move is applied in the next physics step. Tweens or code that move its
// transform directly teleport it there.
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_types.h"

namespace swell {

template <class T>
class TypeBuilder;

class Rigidbody final : public Behaviour, private TransformWatcher {
 public:
  float mass = 1;
  bool useGravity = true;

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  // Moves the body to `position` in the next physics step.
  void MovePosition(Vec3 position);
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);

  void OnEnable() override;
  void OnDisable() override;

  BodyId id() const { return id_; }

  static void Describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsSystem;
  void TransformChanged(bool turnedInPlace) override;

  bool isKinematic_ = false;
  BodyId id_;
  bool hasMove_ = false;
  bool movedThisStep_ = false;
  Vec3 move_{0, 0, 0};
  bool queued_ = false;     // on the physics system's list of changed bodies
  uint64_t syncOrder_ = 0;  // registration order, the order bodies are synced in
  uint32_t syncedVersion_ = ~0u;
};

}  // namespace swell
