#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/asset_limits.h"
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace swell {

PhysicsSystem::PhysicsSystem() {
  // Room for a busy step's trigger contacts and a crowded object's behaviours.
  pairs_.reserve(256);
  receivers_.reserve(32);
}
PhysicsSystem::~PhysicsSystem() {
  // Objects that outlive the system stop telling it about their transforms.
  for (Collider* c : bySlot_) {
    if (c != nullptr) c->transform().RemoveWatcher(*c);
  }
  for (Rigidbody* b : bodies_) b->transform().RemoveWatcher(*b);
}

PhysicsSystem& InstallPhysics(Engine& engine) {
  RegisterPhysicsTypes();
  return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
  if (id.index >= bySlot_.size()) return nullptr;
  Collider* c = bySlot_[id.index];
  // The slot's occupant must carry this very id. An id kept after its collider was unregistered
  // gives null instead of whatever holds the slot now.
  return c != nullptr && c->id_ == id ? c : nullptr;
}

namespace {

// The change lists never hold more than every registered component once, so
// with room for `registered` of them a frame never grows them.
template <class T>
void KeepRoomFor(std::vector<T*>& changed, size_t registered) {
  if (changed.capacity() < registered) {
    // At least doubles, so registering components one by one does not reallocate each time: with a
    // capacity of 8, the ninth registration reserves 16.
    changed.reserve(std::max(registered, 2 * changed.capacity()));
  }
}

template <class T>
void Drop(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Puts a registered component on its change list, once.
template <class T>
void PhysicsSystem::Enqueue(std::vector<T*>& changed, T& item) {
  // The flag keeps repeated changes down to one entry. Unregistered components are turned away, as
  // the world has no object to update for them.
  if (item.queued_ || !item.id_.IsValid()) return;
  item.queued_ = true;
  changed.push_back(&item);
}

// Takes a component off its change list, if it is on it.
template <class T>
void PhysicsSystem::Dequeue(std::vector<T*>& changed, T& item) {
  // Must run before a component goes away: the list holds plain pointers, and the next sync would
  // follow a stale one.
  if (!item.queued_) return;
  item.queued_ = false;
  Drop(changed, &item);
}

// Puts a change list in registration order, so the world gets the calls a scan
// of every body and collider would make, in the same order (its broadphase, and
// with it the order of contacts, depends on the order of updates).
template <class T>
void PhysicsSystem::SortBySyncOrder(std::vector<T*>& changed) {
  const auto byOrder = [](const T* x, const T* y) { return x->syncOrder_ < y->syncOrder_; };
  if (!std::is_sorted(changed.begin(), changed.end(), byOrder)) {
    std::sort(changed.begin(), changed.end(), byOrder);
  }
}

// Creates the world collider from the transform's current state. It joins the object's body only
// if that body is already registered; if the body registers later, Register(Rigidbody&) attaches
// the collider then, so both orders of enabling end alike.
void PhysicsSystem::Register(Collider& c) {
  Transform& t = c.transform();
  ColliderDesc desc;
  desc.shape = c.Shape();
  desc.isTrigger = c.isTrigger_;
  desc.layer = c.gameObject().layer();
  desc.userKey = c.gameObject().InstanceId();
  desc.position = t.position();
  desc.rotation = t.rotation();
  desc.scale = t.lossyScale();
  if (Rigidbody* rb = c.attachedRigidbody(); rb != nullptr && rb->id_.IsValid())
    desc.body = rb->id_;
  c.carried_ = desc.body.IsValid();
  c.turnsFreely_ = IsCentredSphere(desc.shape);
  c.id_ = world_.CreateCollider(desc);
  c.syncedVersion_ = t.version();
  // Registering again takes a new number, so a rebuilt collider moves to the end of the sync
  // order.
  c.syncOrder_ = nextSyncOrder_++;
  // A collider the world refused (its error is logged) is not tracked: it has
  // nothing to sync and no unregistering to come.
  if (!c.id_.IsValid()) return;
  // The world chooses the slot, so the table may have to grow past unused ones: from size 3, index
  // 5 makes it 6, with slots 3 and 4 null.
  if (bySlot_.size() <= c.id_.index) bySlot_.resize(c.id_.index + 1, nullptr);
  bySlot_[c.id_.index] = &c;
  ++colliderCount_;
  KeepRoomFor(changedColliders_, colliderCount_);
  t.AddWatcher(c);
}

// Harmless to repeat, and for a collider the world refused, since both have an invalid id. The
// slot is found through id_, so it must be cleared before id_ is reset.
void PhysicsSystem::Unregister(Collider& c) {
  if (!c.id_.IsValid()) return;
  c.transform().RemoveWatcher(c);
  Dequeue(changedColliders_, c);
  bySlot_[c.id_.index] = nullptr;
  world_.RemoveCollider(c.id_);
  c.id_ = ColliderId{};
  c.carried_ = false;
  --colliderCount_;
}

void PhysicsSystem::Register(Rigidbody& b) {
  Transform& t = b.transform();
  BodyDesc desc;
  desc.type = b.isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
  desc.mass = b.mass;
  desc.useGravity = b.useGravity;
  desc.position = t.position();
  desc.rotation = t.rotation();
  b.id_ = world_.CreateBody(desc);
  b.syncedVersion_ = t.version();
  b.syncOrder_ = nextSyncOrder_++;
  if (!b.id_.IsValid()) return;  // refused by the world, like a bad collider
  bodies_.push_back(&b);
  KeepRoomFor(changedBodies_, bodies_.size());
  t.AddWatcher(b);
  // A move requested before the body had an id was kept in move_ but not queued, so it is queued
  // now.
  if (b.hasMove_) NoteChanged(b);
  // Attaches colliders that registered before the body. Those that register later find the valid
  // b.id_ by themselves.
  for (Collider* c : b.gameObject().GetComponents<Collider>()) {
    if (!c->id_.IsValid()) continue;
    world_.SetColliderBody(c->id_, b.id_);
    c->carried_ = true;
  }
}

void PhysicsSystem::Unregister(Rigidbody& b) {
  if (!b.id_.IsValid()) return;
  // Colliders carried by the body go back to following their transform.
  std::vector<Collider*> carried;
  for (Collider* c : b.gameObject().GetComponents<Collider>()) {
    if (c->id_.IsValid()) {
      Unregister(*c);
      carried.push_back(c);
    }
  }
  b.transform().RemoveWatcher(b);
  Dequeue(changedBodies_, b);
  world_.RemoveBody(b.id_);
  b.id_ = BodyId{};
  Drop(bodies_, &b);
  for (Collider* c : carried) Register(*c);
}

void PhysicsSystem::NoteChanged(Rigidbody& b) {
  Enqueue(changedBodies_, b);
}

void PhysicsSystem::NoteChanged(Collider& c) {
  Enqueue(changedColliders_, c);
}

// Pushes queued changes to the world. For a body, a pending move takes precedence over a changed
// transform. Otherwise a pose is sent only when the transform's version differs from the last
// synced one, so positions that Step wrote back are not sent again.
void PhysicsSystem::SyncTransforms() {
  SortBySyncOrder(changedBodies_);
  for (Rigidbody* b : changedBodies_) {
    // Reset together with emptying the list: a component left flagged would be refused by Enqueue
    // from then on.
    b->queued_ = false;
    const Transform& t = b->transform();
    if (b->hasMove_) {
      world_.MoveBodyPosition(b->id_, b->move_);
      b->hasMove_ = false;
      // Tells Step to place a dynamic body at move_ instead of reading back the simulated
      // position. The flag outlives this sync, as the step may come in a later phase.
      b->movedThisStep_ = true;
    } else if (t.version() != b->syncedVersion_) {
      world_.SetBodyPose(b->id_, t.position(), t.rotation());
    }
    // Updated after a move too, so a transform change queued along with it is not sent by a later
    // sync.
    b->syncedVersion_ = t.version();
  }
  changedBodies_.clear();
  SortBySyncOrder(changedColliders_);
  for (Collider* c : changedColliders_) {
    c->queued_ = false;
    const Transform& t = c->transform();
    if (t.version() == c->syncedVersion_) continue;
    c->syncedVersion_ = t.version();
    world_.SetColliderPose(c->id_, t.position(), t.rotation(), t.lossyScale());
  }
  changedColliders_.clear();
}

void PhysicsSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Casts read the world, not the transforms, so this lets them see moved objects without
    // waiting for the step.
    SyncTransforms();
  } else if (phase == FramePhase::Physics) {
    Step();
  }
}

void PhysicsSystem::Step() {
  SyncTransforms();
  const float dt = Time::deltaTime();
  // With no time passing, changes are still synced, but no transform is written and no trigger is
  // sent. Flags set by moves wait for the next real step.
  if (dt <= 0) return;
  world_.Step(dt);
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic_) continue;
    Transform& t = b->transform();
    if (b->movedThisStep_) {
      // A positional move is where the body is: contacts of the step (a capsule
      // brushing the face of a step it is climbing) do not push it back.
      b->movedThisStep_ = false;
      world_.SetBodyPose(b->id_, b->move_, t.rotation());
      // Drops the velocity left after the step, which would otherwise carry the body away from
      // move_ in the next one. A velocity set earlier through SetVelocity is lost with it.
      world_.SetBodyVelocity(b->id_, Vec3(0));
      t.SetPosition(b->move_);
    } else {
      // Only the position comes back from the simulation; the transform keeps its rotation.
      t.SetPosition(world_.GetBodyPose(b->id_).position);
    }
    // The body is where its transform now is; its carried colliders moved with it.
    b->syncedVersion_ = t.version();
  }
  // Comes after the loop so that handlers find the dynamic bodies at their new positions and
  // cannot alter bodies_ while it is being walked.
  DispatchTriggers();
}

void PhysicsSystem::SendTriggerEnter(GameObject& target, Collider& other) {
  // The receivers are listed first (a handler may add or destroy components),
  // into a list kept between steps so a contact allocates nothing.
  receivers_.clear();
  for (const auto& c : target.components()) {
    if (auto* b = ComponentAs<Behaviour>(c.get())) receivers_.emplace_back(b);
  }
  Ref<Collider> otherRef(&other);
  for (auto& ref : receivers_) {
    Behaviour* b = ref.Get();
    // Checked anew before each call, because an earlier handler may have destroyed this behaviour,
    // disabled it or destroyed the other collider.
    if (b == nullptr || !otherRef || !b->isActiveAndEnabled()) continue;
    b->OnTriggerEnter(other);
  }
}

void PhysicsSystem::DispatchTriggers() {
  // Taken into a list of our own before any handler runs, so handlers that change the world do not
  // disturb this loop.
  pairs_ = world_.TriggerEnters();
  for (const TriggerPair& pair : pairs_) {
    Ref<Collider> a(ColliderOf(pair.a));
    Ref<Collider> b(ColliderOf(pair.b));
    // Handlers of an earlier pair may have removed either collider, in which case ColliderOf gives
    // null and the pair is dropped.
    if (!a || !b) continue;
    SendTriggerEnter(a->gameObject(), *b);
    // The first side's handlers may have destroyed either collider, so both are checked again
    // before the second side is told.
    if (a && b) SendTriggerEnter(b->gameObject(), *a);
  }
}

// --- Collider ---

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->Register(*this);
}
void Collider::OnDisable() {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->Unregister(*this);
}
void Collider::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>(); s != nullptr && id_.IsValid()) {
    // Changing the kind puts the collider back into the world at its recorded
    // pose: first the turns in place that were not pushed (a moved collider
    // is queued, and pushed at the next sync).
    const Transform& t = transform();
    if (!carried_ && !queued_ && t.version() != syncedVersion_) {
      syncedVersion_ = t.version();
      s->world().SetColliderPose(id_, t.position(), t.rotation(), t.lossyScale());
    }
    s->world().SetColliderTrigger(id_, value);
  }
}
void Collider::TransformChanged(bool turnedInPlace) {
  if (carried_) return;                       // the body moves it
  if (turnedInPlace && turnsFreely_) return;  // see turnsFreely_
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->NoteChanged(*this);
}
void Collider::Rebuild() {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  if (s == nullptr || !id_.IsValid()) return;
  s->Unregister(*this);
  s->Register(*this);
}

// Direction 0 is X and 2 is Z; every other value, not just 1, gives Y.
ColliderShape CapsuleCollider::Shape() const {
  return CapsuleShape{radius, height,
                      direction == 0 ? Axis::X : (direction == 2 ? Axis::Z : Axis::Y), center()};
}

// Builds triangles for a named mesh: "plane" is 10 by 10 units flat in XZ, "quad" is 1 by 1 in XY,
// and any other name, even an unknown one, gives a unit cube. The transform's scale is passed to
// the world separately.
ColliderShape MeshCollider::Shape() const {
  MeshShape m;
  if (mesh == "plane" || mesh == "quad") {
    const float h = mesh == "plane" ? 5.0f : 0.5f;
    if (mesh == "plane") {
      m.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    } else {
      m.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
  }
  // A unit cube.
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on x, y and z in turn. Corner 5, binary 101, is (0.5, -0.5,
    // 0.5).
    m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  }
  // Two triangles for each face, in the order low z, high z, low y, high y, low x, high x. The
  // indices rely on the corner numbering above.
  m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

// --- Rigidbody ---

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->Register(*this);
}
void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->Unregister(*this);
}
void Rigidbody::SetIsKinematic(bool value) {
  isKinematic_ = value;
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>(); s != nullptr && id_.IsValid()) {
    s->world().SetKinematic(id_, value);
  }
}
void Rigidbody::MovePosition(Vec3 position) {
  hasMove_ = true;
  move_ = position;
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->NoteChanged(*this);
}
void Rigidbody::TransformChanged(bool /*turnedInPlace*/) {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) s->NoteChanged(*this);
}
Vec3 Rigidbody::velocity() const {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  return s != nullptr && id_.IsValid() ? s->world().BodyVelocity(id_) : Vec3(0);
}
void Rigidbody::SetVelocity(Vec3 v) {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>(); s != nullptr && id_.IsValid()) {
    s->world().SetBodyVelocity(id_, v);
  }
}

// --- Queries ---

Transform* RaycastHitInfo::transform() const {
  return collider != nullptr ? &collider->transform() : nullptr;
}

namespace {
bool Fill(PhysicsSystem& s, const std::optional<RaycastHit>& h, RaycastHitInfo& hit) {
  if (!h) return false;
  hit.collider = s.ColliderOf(h->collider);
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  return hit.collider != nullptr;
}
}  // namespace

bool Physics::Cast(const CastQuery& query, RaycastHitInfo& hit) {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  if (s == nullptr) return false;
  return Fill(*s, s->world().Cast(query), hit);
}

void CastArea::Gather(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers) {
  if (PhysicsSystem* s = FindSystem<PhysicsSystem>()) {
    s->world().GatherCastCandidates(min, max, mask, triggers, candidates_);
  }
}

bool CastArea::Cast(const CastQuery& query, RaycastHitInfo& hit) const {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  if (s == nullptr) return false;
  std::optional<RaycastHit> found;
  s->world().Cast(candidates_, {&query, 1}, {&found, 1});
  return Fill(*s, found, hit);
}

void CastArea::Cast(std::span<const CastQuery> queries, std::span<RaycastHitInfo> hits) const {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  if (s == nullptr) {
    std::fill_n(hits.begin(), queries.size(), RaycastHitInfo{});
    return;
  }
  constexpr size_t kChunk = 16;
  std::array<std::optional<RaycastHit>, kChunk> found;
  for (size_t start = 0; start < queries.size(); start += kChunk) {
    const size_t count = std::min(kChunk, queries.size() - start);
    s->world().Cast(candidates_, queries.subspan(start, count), std::span(found.data(), count));
    for (size_t i = 0; i < count; ++i) {
      RaycastHitInfo& hit = hits[start + i];
      hit = RaycastHitInfo{};
      Fill(*s, found[i], hit);
    }
  }
}

// Every collider of the system's world belongs to a registered component, so
// a hit there is a hit the casts above report.
void CastArea::CastHits(std::span<const CastQuery> queries, std::span<bool> hits) const {
  PhysicsSystem* s = FindSystem<PhysicsSystem>();
  if (s == nullptr) {
    std::fill_n(hits.begin(), queries.size(), false);
    return;
  }
  s->world().CastHits(candidates_, queries, hits);
}

// --- Registration ---

// Measures the physics world can hold (docs/decisions.md, "Limits of authored content").
namespace {
std::string PositiveExtent(const float& v) {
  return asset_limits::ExtentProblem(v, false);
}
std::string Extent(const float& v) {
  return asset_limits::ExtentProblem(v, true);
}
}  // namespace

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &Collider::center_)
      .Check("center", &Collider::center_, asset_limits::OffsetProblem);
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size).Check("size", &BoxCollider::size, asset_limits::SizeProblem);
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius)
      .Check("radius", &SphereCollider::radius, PositiveExtent);
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Check("radius", &CapsuleCollider::radius, PositiveExtent)
      .Check("height", &CapsuleCollider::height, Extent)
      .Field("direction", &CapsuleCollider::direction);
}
void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  t.Field("mesh", &MeshCollider::mesh);
}
void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic_);
}

// Collider is added ahead of the four shape types that name it as their base. InstallPhysics calls
// this before it creates the system.
void RegisterPhysicsTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Collider, Behaviour>("Collider");
  r.Add<BoxCollider, Collider>("BoxCollider");
  r.Add<SphereCollider, Collider>("SphereCollider");
  r.Add<CapsuleCollider, Collider>("CapsuleCollider");
  r.Add<MeshCollider, Collider>("MeshCollider");
  r.Add<Rigidbody, Behaviour>("Rigidbody");
}

}  // namespace swell
