#pragma once
// Collider components: box, sphere, capsule and mesh volumes, solid or
// trigger. A collider is in the physics world while it is enabled on a live
// object; a Rigidbody on the same object carries it, otherwise it follows its
// transform every step.
#include <string>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_types.h"

namespace swell {

template <class T>
class TypeBuilder;
class Rigidbody;

class Collider : public Behaviour, private TransformWatcher {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  Vec3 center() const { return center_; }
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  ColliderId id() const { return id_; }
  // The shape in the collider's own (unscaled) space.
  virtual ColliderShape Shape() const = 0;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  // Rebuilds the world's copy after a shape field changed at run time.
  void Rebuild();

 private:
  friend class PhysicsSystem;
  void TransformChanged(bool turnedInPlace) override;
  bool HearsTurnsInPlace() const override { return !turnsFreely_ && !carried_; }

  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  ColliderId id_;
  bool carried_ = false;  // a body on the same object moves it: no pose to push
  // A sphere about its own centre: turning it in place changes nothing
  // physical, and its pose is not pushed for it. Until the next push the
  // world's copy of its rotation is old (nothing reads it until the collider
  // re-enters the world): the transform's version has moved on unqueued.
  bool turnsFreely_ = false;
  bool queued_ = false;     // on the physics system's list of changed colliders
  uint64_t syncOrder_ = 0;  // registration order, the order poses are pushed in
  uint32_t syncedVersion_ = ~0u;
};

class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape Shape() const override { return BoxShape{size, center()}; }
  static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return SphereShape{radius, center()}; }
  static void Describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<CapsuleCollider>& t);
};

// Triangles of a built-in mesh ("cube", "plane", "quad"), static only.
class MeshCollider final : public Collider {
 public:
  std::string mesh = "cube";
  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace swell
