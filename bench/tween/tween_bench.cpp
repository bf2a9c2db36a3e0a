// Cost of the tween pass with 10,000 running tweens, and heap allocations per
// steady-state frame (must be 0) and per started tween (at most 1).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace swell::bench {
uint64_t AllocationCount();
}

namespace swell {
namespace {

constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60.0f;

enum class Kind { Position, LocalY, Rotation, Scale, Float, DelayedCall };

struct World {
  World() : engine(EngineConfig{SWELL_ASSETS_DIR, 1, kStep}) {
    system = &InstallTweens(engine);
    scene = engine.scenes().LoadSceneFromText("Bench", R"({"objects": []})");
  }
  Engine engine;
  TweenSystem* system = nullptr;
  Scene* scene = nullptr;
  // Float tweens keep raw pointers into this vector, so it gets its full size here and must not be
  // resized while they run.
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);
};

void StartTweens(World& w, Kind kind) {
  for (int i = 0; i < kTweens; ++i) {
    if (kind == Kind::Float) {
      float* v = &w.values[i];
      // Durations run from 1 s to 1.9999 s in steps of 0.1 ms, which spreads the loop ends over
      // many frames instead of having all the tweens turn round in the same one. The endless loops
      // keep the number of running tweens constant.
      Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 1.0f + i * 1e-4f)
          .SetLoops(-1, LoopType::Yoyo);
      continue;
    }
    if (kind == Kind::DelayedCall) {
      // Due after a million seconds, about 60 million steps of 1/60 s, so the pass measures calls
      // that are still waiting.
      Tweens::DelayedCall(
          1e6f, [] {}, true);
      continue;
    }
    // Each transform tween gets an object of its own; the two kinds handled above create none.
    Transform& t = w.scene->CreateObject("T").transform();
    const float d = 1.0f + i * 1e-4f;
    switch (kind) {
      case Kind::Position:
        Tweens::Move(t, {1, 2, 3}, d).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        break;
      case Kind::LocalY:
        Tweens::LocalMoveY(t, 1, d).SetLoops(-1, LoopType::Yoyo);
        break;
      case Kind::Rotation:
        // A full turn ends in the orientation it started from, so the rotation needs a mode that
        // goes by the angles given and not by the shortest way round.
        Tweens::Rotate(t, {0, 360, 0}, d, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        break;
      case Kind::Scale:
        Tweens::Scale(t, 2, d).SetLoops(-1, LoopType::Restart);
        break;
      default:
        break;
    }
  }
}

void BM_TweenPass(benchmark::State& state) {
  World w;
  StartTweens(w, static_cast<Kind>(state.range(0)));
  w.engine.RunFrames(3);  // warm up: every tween has started
  // Read after the warm-up, so that creating the objects and starting the tweens is left out of
  // the per-frame figure.
  const uint64_t allocationsBefore = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    // Steps the tween system directly, which keeps the rest of the engine's frame out of the
    // timing.
    w.system->Advance(kStep, kStep);
    ++frames;
  }
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["tweens"] = static_cast<double>(w.system->ActiveCount());
  // The rate is tween steps per second, and inverting it gives seconds per tween. For example, 100
  // passes of 1 ms each are 1,000,000 steps in 0.1 s, hence 100 ns per tween.
  state.counters["time_per_tween"] =
      benchmark::Counter(static_cast<double>(frames) * kTweens,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenPass)
    ->ArgName("kind")
    ->Arg(static_cast<int>(Kind::Position))
    ->Arg(static_cast<int>(Kind::LocalY))
    ->Arg(static_cast<int>(Kind::Rotation))
    ->Arg(static_cast<int>(Kind::Scale))
    ->Arg(static_cast<int>(Kind::Float))
    ->Arg(static_cast<int>(Kind::DelayedCall))
    ->Unit(benchmark::kMicrosecond);

// Starting and finishing short tweens once the record pool is warm.
void BM_StartTween(benchmark::State& state) {
  World w;
  Transform& t = w.scene->CreateObject("T").transform();
  // Ten times the batch started per iteration below, so the pool has already held more records
  // than the loop asks for at once.
  for (int i = 0; i < 1000; ++i) Tweens::MoveZ(t, 1, 0);
  w.engine.RunFrames(2);
  const uint64_t allocationsBefore = bench::AllocationCount();
  int64_t started = 0;
  for (auto _ : state) {
    // With a duration of zero the batch can finish in the Advance that follows, so tweens do not
    // pile up from one iteration to the next.
    for (int i = 0; i < 100; ++i) Tweens::MoveZ(t, 1, 0).SetEase(Ease::OutQuart).OnComplete([] {});
    started += 100;
    w.system->Advance(kStep, kStep);
  }
  // Covers the Advance calls too, so an allocation made while finishing a tween is also charged to
  // its start.
  state.counters["allocs_per_start"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) /
      static_cast<double>(started);
}
BENCHMARK(BM_StartTween)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
