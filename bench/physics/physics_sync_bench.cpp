// The physics phase of a frame through the components, on a course of still
// colliders (ground, obstacles, scenery) with a few that change each frame:
// spinning coins (spheres turning in place), a sliding block and a runner
// moved by position. Pushing transforms to the world costs what changed, not
// what exists; the step itself runs Bullet's own passes, which look at every
// object once (a sleeping static costs a check), so 10,000 still colliders
// cost more than 1,000 by those checks. Also counts heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "measured_frames.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace swell {
namespace {

constexpr int kCoins = 50;

std::string Vec(float x, float y, float z) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

// `still` boxes in rows beside the lane, coins along it, a block and a runner.
std::string CourseJson(int still) {
  std::string objects;
  const auto add = [&objects](const std::string& object) {
    if (!objects.empty()) objects += ",\n";
    objects += object;
  };
  add(R"({"name": "Ground", "layer": "Terrain", "position": [0, -0.5, 250], "scale": [4.4, 1, 500],
          "components": [{"type": "BoxCollider"}]})");
  for (int i = 0; i < still; ++i) {
    const float x = 4.0f + static_cast<float>(i % 20) * 2.0f;
    const float z = static_cast<float>(i / 20) * 2.0f;
    add(R"({"name": "Still", "position": )" + Vec(x, 0.5f, z) +
        R"(, "components": [{"type": "BoxCollider"}]})");
  }
  for (int i = 0; i < kCoins; ++i) {
    add(R"({"name": "Coin", "position": )" + Vec(1.5f, 1.2f, 10.0f + i * 5.0f) +
        R"(, "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.55}}],
            "children": [{"name": "Disc", "scale": [0.8, 0.08, 0.8]}]})");
  }
  add(R"({"name": "Block", "position": [-1.5, 0.5, 40], "components": [{"type": "BoxCollider"}]})");
  add(R"({"name": "Runner", "position": [0, 0, 0], "components": [
          {"type": "Rigidbody"},
          {"type": "CapsuleCollider", "fields": {"center": [0, 1.8, 0], "radius": 0.6, "height": 3.6}}]})");
  return "{\"objects\": [\n" + objects + "\n]}";
}

void BM_PhysicsFrameWithStillColliders(benchmark::State& state) {
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  InstallPhysics(engine);
  Scene* scene = engine.scenes().LoadSceneFromText("Course", CourseJson(int(state.range(0))));
  if (scene == nullptr) {
    state.SkipWithError("the course does not load");
    return;
  }
  std::vector<Transform*> coins;
  Transform* block = nullptr;
  Rigidbody* runner = nullptr;
  for (const auto& o : scene->objects()) {
    if (o->name() == "Coin") coins.push_back(&o->transform());
    if (o->name() == "Block") block = &o->transform();
    if (o->name() == "Runner") runner = o->GetComponent<Rigidbody>();
  }
  engine.RunFor(0.5);
  int frame = 0;
  const auto step = [&] {
    ++frame;
    for (Transform* coin : coins) coin->Rotate({0, 3, 0});
    block->SetPosition({-1.5f + 0.01f * static_cast<float>(frame % 100), 0.5f, 40});
    const Vec3 at = runner->transform().position();
    runner->MovePosition({0, 0, at.z + 0.15f});
    engine.Frame();
  };
  for (int i = 0; i < 60; ++i) step();
  bench::RunMeasuredFrames(state, step);
  state.counters["still"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsFrameWithStillColliders)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
