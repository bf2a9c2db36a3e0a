#pragma once
// A physics world over Bullet, addressed by plain ids.
//
// Colliders without a body are static; a body owns at most one collider, which
// then moves with it. A body without an (enabled) collider still falls under
// gravity but touches nothing. Disabling a collider takes it out of the world:
// no contacts, no query hits; enabling it again restores it.
//
// Each Step(dt) applies pending positional moves, advances the simulation by
// exactly dt in one internal step, then records which trigger pairs began or
// stopped touching. Two worlds fed the same calls produce bitwise identical results.
//
// Sphere casts ignore colliders that already overlap the sphere at its start
// (touching within about 1 mm counts as overlapping); rays ignore colliders
// they start inside.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/cast_candidates.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_types.h"

namespace swell {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Advances the world by dt seconds. A dt of 0 (a paused frame) moves nothing and
  // empties the trigger lists; a negative or non-finite dt is an error.
  void Step(float dt);

  // Trigger pairs that began touching in the last Step, sorted by
  // (lower user key, higher user key, collider ids).
  const std::vector<TriggerPair>& TriggerEnters() const;
  // Trigger pairs that stopped touching in the last Step, in the same order.
  const std::vector<TriggerPair>& TriggerExits() const;

  // --- Colliders ---
  // Invalid id (and an error logged) for a bad description.
  ColliderId CreateCollider(const ColliderDesc& desc);
  void RemoveCollider(ColliderId id);
  bool IsValid(ColliderId id) const;

  void SetColliderEnabled(ColliderId id, bool enabled);
  bool ColliderEnabled(ColliderId id) const;
  void SetColliderTrigger(ColliderId id, bool isTrigger);
  void SetColliderLayer(ColliderId id, int layer);
  // Places a static collider (queries see it at once). For a collider on a body,
  // the scale applies to the shape and the pose is handed to SetBodyPose.
  void SetColliderPose(ColliderId id, Vec3 position, Quat rotation, Vec3 scale);
  // Attaches the collider to a body (replacing the body's collider) or, with an
  // invalid body id, makes it static where it is. Mesh colliders stay static.
  void SetColliderBody(ColliderId id, BodyId body);
  uint64_t ColliderUserKey(ColliderId id) const;

  // --- Bodies ---
  BodyId CreateBody(const BodyDesc& desc);
  // Its collider, if any, becomes static at the body's last pose.
  void RemoveBody(BodyId id);
  bool IsValid(BodyId id) const;

  // Positional move, applied at the start of the next Step: the body is placed
  // there with its velocity zeroed (a kinematic body moves there and pushes).
  void MoveBodyPosition(BodyId id, Vec3 position);
  // Teleport, at once, keeping velocity. A pose equal to GetBodyPose is ignored,
  // so an owner may push its transform back every step.
  void SetBodyPose(BodyId id, Vec3 position, Quat rotation);
  PhysicsPose GetBodyPose(BodyId id) const;
  // Switches in place; a body made kinematic stops where it is.
  void SetKinematic(BodyId id, bool kinematic);
  bool IsKinematic(BodyId id) const;
  Vec3 BodyVelocity(BodyId id) const;
  void SetBodyVelocity(BodyId id, Vec3 velocity);

  // --- Queries (closest hit; no heap allocation) ---
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask = LayerMask::All(),
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       LayerMask mask = LayerMask::All(),
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  // Gathers the colliders on `mask` whose bounds touch the box [min, max], for
  // the casts below; they answer exactly as the casts above would.
  void GatherCastCandidates(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers,
                            CastCandidates& out) const;
  std::optional<RaycastHit> Raycast(const CastCandidates& near, Vec3 origin, Vec3 direction,
                                    float maxDistance) const;
  std::optional<RaycastHit> SphereCast(const CastCandidates& near, Vec3 origin, float radius,
                                       Vec3 direction, float maxDistance) const;
  // Whether the two casts above hit anything (their results' has_value()),
  // found faster: the search stops at the first collider met.
  bool RaycastHits(const CastCandidates& near, Vec3 origin, Vec3 direction,
                   float maxDistance) const;
  bool SphereCastHits(const CastCandidates& near, Vec3 origin, float radius, Vec3 direction,
                      float maxDistance) const;
  // Rows of the four casts above, alike but for their origins: hits[i] is
  // exactly the answer of the single cast from origins[i] (`hits` holds at
  // least as many). Cheaper than casting one by one, as the set is checked
  // and each gathered collider set up once for the whole row.
  void RaycastRow(const CastCandidates& near, std::span<const Vec3> origins, Vec3 direction,
                  float maxDistance, std::span<std::optional<RaycastHit>> hits) const;
  void SphereCastRow(const CastCandidates& near, std::span<const Vec3> origins, float radius,
                     Vec3 direction, float maxDistance,
                     std::span<std::optional<RaycastHit>> hits) const;
  void RaycastHitsRow(const CastCandidates& near, std::span<const Vec3> origins, Vec3 direction,
                      float maxDistance, std::span<bool> hits) const;
  void SphereCastHitsRow(const CastCandidates& near, std::span<const Vec3> origins, float radius,
                         Vec3 direction, float maxDistance, std::span<bool> hits) const;

  // --- Debug ---
  // Every collider in the world (enabled ones only), in id order.
  void VisitDebugShapes(const std::function<void(const DebugShape&)>& visit) const;
  int ColliderCount() const;
  int BodyCount() const;

 private:
  // A row of casts (radius 0: rays) through a gathered set: the closest hits,
  // or with `closest` empty whether each hits anything.
  void CastRowNear(const CastCandidates& near, std::span<const Vec3> origins, float radius,
                   Vec3 direction, float maxDistance, std::span<std::optional<RaycastHit>> closest,
                   std::span<bool> hits) const;
  // Whether the gathered set is up to date for this world, so that it alone can
  // answer the casts that stay inside its box.
  bool SetIsCurrent(const CastCandidates& near) const;
  // Whether casts from every origin between the corners `low` and `high` stay
  // inside the set's box.
  static bool StaysInside(const CastCandidates& near, Vec3 low, Vec3 high, float radius,
                          Vec3 direction, float maxDistance);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace swell
