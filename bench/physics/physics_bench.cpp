// Query and step costs of the physics world on a 1,000-collider course, side
// by side with the same queries made on a raw Bullet world holding the same
// objects. Every query benchmark also counts heap allocations per query.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

// Layer numbers, not masks: the raw Bullet side shifts 1 by them, so kTerrain becomes the bit 1 <<
// 8 = 256. No query here asks for kWater, so a downward probe over a water gap finds no ground.
constexpr int kTerrain = 8;
constexpr int kDefault = 0;
constexpr int kWater = 4;
constexpr int kCopies = 3;
constexpr float kCopyInterval = 8;
constexpr float kCourseLength = 500;

struct Piece {
  bool sphere;
  Vec3 position;
  Vec3 size;  // box size; x is the radius of a sphere
  int layer;
  bool trigger;
};

// Three course copies of ground (with water gaps), coins, items, obstacles and
// walls, plus scenery beside them: 1,000 colliders.
std::vector<Piece> MakeCourse() {
  // The fixed seed gives the wrapper and the raw world the same pieces, though each calls
  // MakeCourse for itself. The pieces share one random sequence, so an extra draw anywhere moves
  // all the random pieces after it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> lateral(-2, 2);
  std::uniform_real_distribution<float> along(5, kCourseLength - 5);
  std::vector<Piece> pieces;
  for (int copy = 0; copy < kCopies; ++copy) {
    const float x0 = -copy * kCopyInterval;
    for (int i = 0; i < 100; ++i) {
      // Each piece is 5 long and centred on its stretch, so 100 of them cover z = 0 to 500 without
      // a break, with the top at y = 0. Every tenth is water: piece 9 spans z = 45 to 50.
      const Vec3 at{x0, -0.5f, i * 5.0f + 2.5f};
      if (i % 10 == 9) {
        pieces.push_back({false, at, {4.4f, 1, 5}, kWater, true});
      } else {
        pieces.push_back({false, at, {4.4f, 1, 5}, kTerrain, false});
      }
    }
    for (int i = 0; i < 80; ++i)
      pieces.push_back(
          {true, {x0 + lateral(random), 1, along(random)}, {0.5f, 0, 0}, kDefault, true});
    for (int i = 0; i < 40; ++i)
      pieces.push_back(
          {true, {x0 + lateral(random), 1, along(random)}, {0.5f, 0, 0}, kDefault, true});
    for (int i = 0; i < 60; ++i)
      pieces.push_back(
          {false, {x0 + lateral(random), 0.5f, along(random)}, {1, 1, 0.5f}, kDefault, true});
    for (int i = 0; i < 20; ++i)
      pieces.push_back(
          {false, {x0 + lateral(random), 1, along(random)}, {1, 2, 0.3f}, kDefault, false});
    pieces.push_back({false, {x0, 1, kCourseLength}, {4.4f, 2, 1}, kDefault, true});
  }
  // The three copies make 3 x (100 + 80 + 40 + 60 + 20 + 1) = 903 pieces, so 97 are added here.
  // They stand at x = 7.5 to 12.5, beyond the reach of the runners' probes, and add to the size of
  // the world without being hit.
  while (pieces.size() < 1000) {
    pieces.push_back({false, {10 + lateral(random), 2, along(random)}, {1, 4, 1}, kDefault, false});
  }
  return pieces;
}

struct WrapperCourse {
  PhysicsWorld world;
  std::vector<Piece> pieces = MakeCourse();
  // Runs parallel to `pieces`: ids[i] is the collider made from pieces[i]. StepWithRunners relies
  // on this when it pushes poses.
  std::vector<ColliderId> ids;
  WrapperCourse() {
    uint64_t key = 1;
    for (const Piece& p : pieces) {
      ColliderDesc desc;
      if (p.sphere) {
        desc.shape = SphereShape{p.size.x, kVec3Zero};
      } else {
        desc.shape = BoxShape{p.size, kVec3Zero};
      }
      desc.position = p.position;
      desc.layer = p.layer;
      desc.isTrigger = p.trigger;
      desc.userKey = key++;
      ids.push_back(world.CreateCollider(desc));
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  }
};

// The same course in plain Bullet. The member order matters: the world is built from the four
// members above it, and the world does not own the shapes and objects below it.
struct RawCourse {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  RawCourse() {
    // Together with the sleeping state given to each object below, this lets a step skip
    // recomputing the bounds of objects that never move.
    world.setForceUpdateAllAabbs(false);
    for (const Piece& p : MakeCourse()) {
      if (p.sphere) {
        shapes.push_back(std::make_unique<btSphereShape>(p.size.x));
      } else {
        // btBoxShape takes half extents while Piece holds full sizes: ground of 4.4 x 1 x 5
        // becomes 2.2 x 0.5 x 2.5.
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                            btVector3(p.position.x, p.position.y, p.position.z)));
      // The flag is added to those already set, so the object stays static. Rays and sweeps still
      // find it; only the contact response is off.
      if (p.trigger)
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
      object->setActivationState(ISLAND_SLEEPING);
      // The layer's bit is the collision group that a query's filter mask is tested against; the
      // mask of -1 accepts every group. The transform has to be set by now, because the broadphase
      // bounds are computed on adding.
      world.addCollisionObject(object.get(), 1 << p.layer, -1);
      objects.push_back(std::move(object));
    }
    // With 0 substeps allowed, Bullet takes the given time as one single step.
    for (int i = 0; i < 3; ++i) world.stepSimulation(1.0f / 60, 0, 1.0f / 60);
    broadphase.optimize();  // the same tree quality the wrapper reaches after a load
  }
  ~RawCourse() {
    // Members are destroyed in reverse order, so the objects would go before the world, whose
    // destructor still visits the objects it holds. They are taken out first.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
};

// Built on first use and then shared by the query benchmarks. That first use falls in their
// warm-up, so building the course is neither timed nor counted. Benchmarks that share it must
// leave it unchanged.
WrapperCourse& Wrapper() {
  static WrapperCourse course;
  return course;
}

RawCourse& Raw() {
  static RawCourse course;
  return course;
}

// Runner feet positions on the first course copy.
const std::vector<Vec3>& Feet() {
  static const std::vector<Vec3> feet = [] {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> lateral(-2, 2);
    std::uniform_real_distribution<float> along(0, kCourseLength);
    std::vector<Vec3> out;
    // The count must stay a power of two and match the `& 255` with which the callers wrap their
    // index.
    for (int i = 0; i < 256; ++i) out.push_back({lateral(random), 0, along(random)});
    return out;
  }();
  return feet;
}

btVector3 Bt(Vec3 v) {
  return {v.x, v.y, v.z};
}

// The arguments come in another order than the fields of CastQuery, which are filled by position.
// The ground rays pass a radius of 0.
CastQuery Probe(Vec3 origin, float radius, Vec3 direction, float distance, int layer) {
  return {origin, direction, distance, radius, LayerMask::Of(layer)};
}
// Wraps one query as a row of one, so that a single probe can use the gathered candidates.
std::optional<RaycastHit> CastNear(const PhysicsWorld& world, const CastCandidates& near,
                                   const CastQuery& query) {
  std::optional<RaycastHit> hit;
  world.Cast(near, {&query, 1}, {&hit, 1});
  return hit;
}
bool HitsNear(const PhysicsWorld& world, const CastCandidates& near, const CastQuery& query) {
  bool hit = false;
  world.CastHits(near, {&query, 1}, {&hit, 1});
  return hit;
}

// --- The three query kinds of a runner, on either world ---

bool WrapperRay(Vec3 feet) {
  // From 1 above the feet to 0.1 below them, so ground with its top at foot height is met after 1
  // of the 1.1 units.
  return Wrapper()
      .world.Cast(Probe(feet + Vec3(0, 1, 0), 0, {0, -1, 0}, 1.1f, kTerrain))
      .has_value();
}

bool RawRay(Vec3 feet) {
  const btVector3 from = Bt(feet + Vec3(0, 1, 0));
  const btVector3 to = from - btVector3(0, 1.1f, 0);
  // The callback gets the same two points as rayTest, since it works out the hit point from them.
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  callback.m_collisionFilterMask = 1 << kTerrain;
  Raw().world.rayTest(from, to, callback);
  return callback.hasHit();
}

// Looks for ground 2 ahead of the feet: the sphere's centre falls from y = 3 to y = -7.1. Feet
// within the last units of the course can probe past its end and miss.
bool WrapperSphereDown(Vec3 feet) {
  return Wrapper()
      .world.Cast(Probe(feet + Vec3(0, 3, 2), 0.1f, {0, -1, 0}, 10.1f, kTerrain))
      .has_value();
}

// `delta` is the whole path, direction times distance, where the wrapper takes the two apart. Both
// transforms have the same rotation, so the sphere only slides.
bool RawSweep(Vec3 origin, Vec3 delta, float radius, int mask) {
  const btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), Bt(origin));
  const btTransform to(btQuaternion::getIdentity(), Bt(origin + delta));
  btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
  callback.m_collisionFilterMask = mask;
  Raw().world.convexSweepTest(&sphere, from, to, callback, 0);
  return callback.hasHit();
}

bool RawSphereDown(Vec3 feet) {
  return RawSweep(feet + Vec3(0, 3, 2), {0, -10.1f, 0}, 0.1f, 1 << kTerrain);
}

// Starts 0.75 behind the feet and sweeps the band y = 0.75 to 1.25, which coins, obstacles and
// walls all reach into.
bool WrapperSphereForward(Vec3 feet) {
  return Wrapper()
      .world.Cast(Probe(feet + Vec3(0, 1, -0.75f), 0.25f, {0, 0, 1}, 10, kDefault))
      .has_value();
}

bool RawSphereForward(Vec3 feet) {
  return RawSweep(feet + Vec3(0, 1, -0.75f), {0, 0, 10}, 0.25f, 1 << kDefault);
}

// The query is a template argument, so each one gets its own instantiation and the compiler can
// inline the call. Allocations are counted over one pass of the 256 places, outside the timed
// loop: if 64 of them allocated once, the counter would show 0.25.
template <bool (*Query)(Vec3)>
void QueryBenchmark(benchmark::State& state) {
  const std::vector<Vec3>& feet = Feet();
  for (Vec3 f : feet) benchmark::DoNotOptimize(Query(f));  // warm up caches and stacks
  const uint64_t before = bench::AllocationCount();
  for (Vec3 f : feet) benchmark::DoNotOptimize(Query(f));
  const double allocations = static_cast<double>(bench::AllocationCount() - before) / feet.size();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += Query(feet[i++ & 255]);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs_per_query"] = allocations;
}

#define QUERY_BENCH(name, fn) \
  BENCHMARK(QueryBenchmark<fn>)->Name(name)->Repetitions(5)->ReportAggregatesOnly(true)

QUERY_BENCH("RayDown/Wrapper", WrapperRay);
QUERY_BENCH("RayDown/RawBullet", RawRay);
QUERY_BENCH("SphereDown/Wrapper", WrapperSphereDown);
QUERY_BENCH("SphereDown/RawBullet", RawSphereDown);
QUERY_BENCH("SphereForward/Wrapper", WrapperSphereForward);
QUERY_BENCH("SphereForward/RawBullet", RawSphereForward);

// Runs a frame of runner queries once to warm up, counts the allocations of
// a second one, then times it; `frame(start)` varies the runners' places.
template <class Frame>
void MeasureRunnerFrames(benchmark::State& state, Frame frame) {
  // This call also builds the shared course if no earlier benchmark has, which must not fall into
  // the count below.
  frame(0);
  const uint64_t before = bench::AllocationCount();
  benchmark::DoNotOptimize(frame(1));
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before);
  size_t start = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frame(start++));
}

// Where runner `r` of the frame that starts at `start` stands: its course
// copy's centre line x and its feet.
struct RunnerPlace {
  float initX;
  Vec3 pos;
};
RunnerPlace PlaceOf(const std::vector<Vec3>& feet, size_t start, size_t r) {
  // The cast comes before the minus sign because `r` is unsigned and a negated remainder would
  // wrap to a huge number.
  const float initX = -static_cast<float>(r % kCopies) * kCopyInterval;
  // For start = 250 and r = 10 the copy is 1, so initX = -8, and the place is feet[260 & 255] =
  // feet[4] moved 8 to the left.
  return {initX, feet[(start + r) & 255] + Vec3(initX, 0, 0)};
}

// 100 computer runners scanning their lanes: per runner 22 downward sphere
// casts, 11 forward sphere casts and the ground ray.
template <bool kRaw>
void RunnerFrame(benchmark::State& state) {
  const std::vector<Vec3>& feet = Feet();
  const auto frame = [&](size_t start) {
    int hits = 0;
    for (size_t r = 0; r < 100; ++r) {
      const auto [initX, pos] = PlaceOf(feet, start, r);
      for (int k = 0; k < 11; ++k) {
        // The lanes are spread around the centre line, not the runner: from -2.5 to 2.5 in steps
        // of 0.5. The ground reaches only 2.2 to each side, so the two outermost probes, of radius
        // 0.1, always miss it.
        const float lateral = initX + (k - 5) * 0.5f;
        for (float ahead : {2.0f, 0.0f}) {
          const Vec3 origin{lateral, pos.y + 3, pos.z + ahead};
          // Both branches must compile for either value of kRaw, but the condition is a constant,
          // so choosing costs nothing per cast.
          hits += kRaw ? RawSweep(origin, {0, -10.1f, 0}, 0.1f, 1 << kTerrain)
                       : Wrapper()
                             .world.Cast(Probe(origin, 0.1f, {0, -1, 0}, 10.1f, kTerrain))
                             .has_value();
        }
      }
      for (int k = 0; k < 11; ++k) {
        const Vec3 origin{initX + (k - 5) * 0.5f, pos.y + 1, pos.z - 0.75f};
        hits +=
            kRaw ? RawSweep(origin, {0, 0, 10}, 0.25f, 1 << kDefault)
                 : Wrapper().world.Cast(Probe(origin, 0.25f, {0, 0, 1}, 10, kDefault)).has_value();
      }
      hits += kRaw ? RawRay(pos)
                   : Wrapper()
                         .world.Cast(Probe(pos + Vec3(0, 1, 0), 0, {0, -1, 0}, 1.1f, kTerrain))
                         .has_value();
    }
    return hits;
  };
  MeasureRunnerFrames(state, frame);
}

BENCHMARK(RunnerFrame<false>)
    ->Name("RunnerFrame100/Wrapper")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RunnerFrame<true>)
    ->Name("RunnerFrame100/RawBullet")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The boxes a computer runner's two searches gather: the ground under its 11
// lanes (beside it and 2 ahead) and the 10 units ahead of them.
void GatherGround(PhysicsWorld& world, float initX, Vec3 pos, CastCandidates& ground) {
  // The box encloses the 22 ground probes with 0.01 to spare. Sideways that is 2.5 + 0.1 + 0.01 =
  // 2.61, downwards 3 - 10.1 - 0.1 - 0.01 = -7.21. It has to change with the lanes, radius or
  // length of the probes, or they would reach beyond what was gathered.
  world.GatherCastCandidates({initX - 2.61f, pos.y - 7.21f, pos.z - 0.11f},
                             {initX + 2.61f, pos.y + 3.11f, pos.z + 2.11f}, LayerMask::Of(kTerrain),
                             QueryTriggers::Collide, ground);
}
void GatherAhead(PhysicsWorld& world, float initX, Vec3 pos, CastCandidates& ahead) {
  // The same for the forward probes of radius 0.25: they run from z = -0.75 to 9.25, so the box
  // spans -0.75 - 0.25 - 0.01 = -1.01 to 9.25 + 0.25 + 0.01 = 9.51.
  world.GatherCastCandidates({initX - 2.76f, pos.y + 0.74f, pos.z - 1.01f},
                             {initX + 2.76f, pos.y + 1.26f, pos.z + 9.51f}, LayerMask::Of(kDefault),
                             QueryTriggers::Collide, ahead);
}

// The same 100 runners' lane scans, each search gathering its box once
// (CastCandidates) as the computer runners do; with `anyHit`, the ground
// probes ask only whether they hit, as the computer runners' do.
template <bool anyHit>
void RunnerFrameGathered(benchmark::State& state) {
  const std::vector<Vec3>& feet = Feet();
  PhysicsWorld& world = Wrapper().world;
  // Both lists live outside the frame and are refilled for each runner, so storage grown during
  // the warm-up frame can be used again.
  CastCandidates ground;
  CastCandidates ahead;
  const auto frame = [&](size_t start) {
    int hits = 0;
    for (size_t r = 0; r < 100; ++r) {
      const auto [initX, pos] = PlaceOf(feet, start, r);
      GatherGround(world, initX, pos, ground);
      for (int k = 0; k < 11; ++k) {
        const float lateral = initX + (k - 5) * 0.5f;
        for (float along : {2.0f, 0.0f}) {
          const Vec3 origin{lateral, pos.y + 3, pos.z + along};
          hits += anyHit ? HitsNear(world, ground, Probe(origin, 0.1f, {0, -1, 0}, 10.1f, kTerrain))
                         : CastNear(world, ground, Probe(origin, 0.1f, {0, -1, 0}, 10.1f, kTerrain))
                               .has_value();
        }
      }
      GatherAhead(world, initX, pos, ahead);
      for (int k = 0; k < 11; ++k) {
        const Vec3 origin{initX + (k - 5) * 0.5f, pos.y + 1, pos.z - 0.75f};
        // The forward probes ask for the full hit whatever `anyHit` says; only the ground probes
        // differ between the two variants.
        hits += CastNear(world, ahead, Probe(origin, 0.25f, {0, 0, 1}, 10, kDefault)).has_value();
      }
      // The ground ray goes to the whole world, not to the gathered boxes, as in the frame that
      // gathers nothing.
      hits += world.Cast(Probe(pos + Vec3(0, 1, 0), 0, {0, -1, 0}, 1.1f, kTerrain)).has_value();
    }
    return hits;
  };
  MeasureRunnerFrames(state, frame);
}

BENCHMARK(RunnerFrameGathered<false>)
    ->Name("RunnerFrame100/Gathered")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RunnerFrameGathered<true>)
    ->Name("RunnerFrame100/GatheredAnyHit")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same lane scans as rows, as the computer runners make them: the 22
// ground probes in one any-hit row, the 11 forward probes in one row.
void RunnerFrameRows(benchmark::State& state) {
  const std::vector<Vec3>& feet = Feet();
  PhysicsWorld& world = Wrapper().world;
  CastCandidates ground;
  CastCandidates ahead;
  std::array<CastQuery, 22> downProbes;
  // Radius, direction, length and layer are the same for every runner, so they are set once and a
  // frame only writes the origins.
  downProbes.fill(Probe({}, 0.1f, {0, -1, 0}, 10.1f, kTerrain));
  bool downHits[22];
  std::array<CastQuery, 11> aheadProbes;
  aheadProbes.fill(Probe({}, 0.25f, {0, 0, 1}, 10, kDefault));
  std::array<std::optional<RaycastHit>, 11> aheadHits;
  const auto frame = [&](size_t start) {
    int hits = 0;
    for (size_t r = 0; r < 100; ++r) {
      const auto [initX, pos] = PlaceOf(feet, start, r);
      GatherGround(world, initX, pos, ground);
      for (int k = 0; k < 11; ++k) {
        const float lateral = initX + (k - 5) * 0.5f;
        // Each lane takes two neighbouring slots, ahead and beside: lane 3 fills 6 and 7, lane 10
        // fills 20 and 21, the last of the 22.
        downProbes[2 * k].origin = {lateral, pos.y + 3, pos.z + 2};
        downProbes[2 * k + 1].origin = {lateral, pos.y + 3, pos.z};
      }
      world.CastHits(ground, downProbes, downHits);
      hits += static_cast<int>(std::count(std::begin(downHits), std::end(downHits), true));
      GatherAhead(world, initX, pos, ahead);
      for (int k = 0; k < 11; ++k) {
        aheadProbes[k].origin = {initX + (k - 5) * 0.5f, pos.y + 1, pos.z - 0.75f};
      }
      world.Cast(ahead, aheadProbes, aheadHits);
      for (const auto& hit : aheadHits) hits += hit.has_value();
      hits += world.Cast(Probe(pos + Vec3(0, 1, 0), 0, {0, -1, 0}, 1.1f, kTerrain)).has_value();
    }
    return hits;
  };
  MeasureRunnerFrames(state, frame);
}

BENCHMARK(RunnerFrameRows)
    ->Name("RunnerFrame100/Rows")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of physics on the course: three runners moved by position, every
// collider's pose pushed (as the engine syncs transforms), the spheres (coins
// and items) spinning, then the step.
void StepWithRunners(benchmark::State& state) {
  // A course of its own, because this benchmark adds bodies and moves colliders, which would alter
  // the one the queries share.
  WrapperCourse course;
  PhysicsWorld& world = course.world;
  std::vector<BodyId> bodies;
  for (int r = 0; r < kCopies; ++r) {
    const BodyId body = world.CreateBody({BodyType::Dynamic, 1, true, {-r * kCopyInterval, 0, 1}});
    ColliderDesc capsule;
    // The capsule's centre is raised by half its height of 2, so its lowest point is at the body's
    // origin, level with the top of the ground.
    capsule.shape = CapsuleShape{0.5f, 2, Axis::Y, {0, 1, 0}};
    capsule.layer = 9;
    capsule.body = body;
    world.CreateCollider(capsule);
    bodies.push_back(body);
  }
  const bool spin = state.range(0) != 0;
  float z = 1;
  int frame = 0;
  for (auto _ : state) {
    // 0.125 a frame is 7.5 units a second. Past z = 490 the runners go back to 1, so they stay on
    // the course however many iterations are run.
    z = z > kCourseLength - 10 ? 1 : z + 0.125f;
    ++frame;
    if (spin) {
      const Quat yaw = EulerToQuat({0, static_cast<float>(frame % 360), 0});
      // Boxes are sent the pose they already have and only spheres get a new rotation, so the cost
      // of pushing unchanged poses is measured too.
      for (size_t i = 0; i < course.ids.size(); ++i) {
        const Piece& p = course.pieces[i];
        world.SetColliderPose(course.ids[i], p.position, p.sphere ? yaw : kQuatIdentity, kVec3One);
      }
    }
    // The moves are given before the step so that this frame's step carries them out.
    for (int r = 0; r < kCopies; ++r) world.MoveBodyPosition(bodies[r], {-r * kCopyInterval, 0, z});
    world.Step(1.0f / 60);
  }
}

// Argument 0 times only the runners and the step; argument 1 adds the pose push for all 1,000
// colliders.
BENCHMARK(StepWithRunners)
    ->ArgName("syncAndSpin")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
