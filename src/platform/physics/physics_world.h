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

  // --- Queries (no heap allocation) ---
  // The closest hit of the cast.
  std::optional<RaycastHit> Cast(const CastQuery& query) const;
  // Gathers the colliders on `mask` whose bounds touch the box [min, max], for
  // the casts below.
  void GatherCastCandidates(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers,
                            CastCandidates& out) const;
  // hits[i] is exactly what Cast(queries[i]) answers (`hits` holds at least
  // as many). Casts that stay inside the set's box, with its mask and trigger
  // rule, test only the gathered colliders; a run of casts alike but for
  // their origins (a runner's lane probes) is answered as one row, the set
  // checked and each gathered collider set up once for the whole row.
  void Cast(const CastCandidates& near, std::span<const CastQuery> queries,
            std::span<std::optional<RaycastHit>> hits) const;
  // Whether each of those casts hits anything, found faster: a cast stops at
  // the first collider it meets.
  void CastHits(const CastCandidates& near, std::span<const CastQuery> queries,
                std::span<bool> hits) const;

  // --- Debug ---
  // Every collider in the world (enabled ones only), in id order.
  void VisitDebugShapes(const std::function<void(const DebugShape&)>& visit) const;
  int ColliderCount() const;
  int BodyCount() const;

 private:
  // Casts alike but for their origins through a gathered set: the closest
  // hits, or with `closest` empty whether each hits anything.
  void CastRow(const CastCandidates& near, std::span<const CastQuery> row,
               std::span<std::optional<RaycastHit>> closest, std::span<bool> hits) const;
  void CastNear(const CastCandidates& near, std::span<const CastQuery> queries,
                std::span<std::optional<RaycastHit>> closest, std::span<bool> hits) const;
  // Whether the gathered set can answer casts with this mask and trigger
  // rule that stay inside its box: up to date, this world's, and complete.
  bool SetAnswers(const CastCandidates& near, const CastQuery& query) const;
  // Whether casts from every origin between the corners `low` and `high` stay
  // inside the set's box.
  static bool StaysInside(const CastCandidates& near, Vec3 low, Vec3 high, float radius,
                          Vec3 direction, float maxDistance);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace swell
