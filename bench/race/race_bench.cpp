// Frame cost of the "Game" scene, headless at 60 Hz, during the race: the
// scene is started as a player starts it (the tap, then the countdown), the
// autoplay bot steers, and steady running frames are measured. Heap
// allocations per frame are counted, split by the part of the frame that
// made them.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "allocation_counter.h"
#include "bots/autoplay.h"
#include "flow/state/game_state_manager.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"

namespace swell {
namespace {

// The frame in segments between two probes: one probe system runs before all
// others at every phase and one after all others.
enum Segment {
  kInputSystems,
  kStartsAndUpdates,
  kTweenSystems,
  kRoutineWaits,
  kPhysicsSystems,
  kBetweenPhysicsAndAnimation,
  kAnimationSystems,
  kLateUpdates,
  kRenderSystems,
  kDestroyQueue,
  kEndOfFrameSystems,
  kBetweenFrames,
  kSegments
};
constexpr const char* kSegmentNames[kSegments] = {
    "allocs_input",   "allocs_update",  "allocs_tweens",       "allocs_waits",
    "allocs_physics", "allocs_between", "allocs_animation",    "allocs_late_update",
    "allocs_render",  "allocs_destroy", "allocs_end_of_frame", "allocs_outside"};

struct AllocationLedger {
  std::array<uint64_t, kSegments> counts{};
  uint64_t last = 0;
  void Mark(Segment ended) {
    const uint64_t now = bench::AllocationCount();
    counts[ended] += now - last;
    last = now;
  }
};

class Probe final : public EngineSystem {
 public:
  Probe(AllocationLedger& ledger, bool first) : ledger_(ledger), first_(first) {}
  void OnPhase(FramePhase phase) override {
    switch (phase) {
      case FramePhase::Input:
        ledger_.Mark(first_ ? kBetweenFrames : kInputSystems);
        break;
      case FramePhase::Tweens:
        ledger_.Mark(first_ ? kStartsAndUpdates : kTweenSystems);
        break;
      case FramePhase::Physics:
        ledger_.Mark(first_ ? kRoutineWaits : kPhysicsSystems);
        break;
      case FramePhase::Animation:
        ledger_.Mark(first_ ? kBetweenPhysicsAndAnimation : kAnimationSystems);
        break;
      case FramePhase::Render:
        ledger_.Mark(first_ ? kLateUpdates : kRenderSystems);
        break;
      case FramePhase::EndOfFrame:
        ledger_.Mark(first_ ? kDestroyQueue : kEndOfFrameSystems);
        break;
    }
  }

 private:
  AllocationLedger& ledger_;
  bool first_;
};

void BM_GameSceneRaceFrame(benchmark::State& state) {
  RegisterGameTypes();
  ScopedStore store;
  AllocationLedger ledger;
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  engine.AddSystem(std::make_unique<Probe>(ledger, true));
  SystemOptions options;
  options.headless = true;
  InstallSystems(engine, options);
  engine.AddSystem(std::make_unique<Probe>(ledger, false));
  if (engine.scenes().LoadSceneNow("Game") == nullptr) {
    state.SkipWithError("the Game scene does not load");
    return;
  }
  AutoplayBot bot;
  InstallInput(engine).SetBot([&bot](InputSystem& input) { bot.Drive(input); });
  GameStateManager* manager = GameStateManager::Instance();
  // The bot taps "tap to play"; the countdown runs; then a second of running.
  for (int i = 0; i < 60 * 5 && !manager->IsPlaying(); ++i) engine.Frame();
  engine.RunFor(1.0);
  if (!manager->IsPlaying()) {
    state.SkipWithError("the race did not start");
    return;
  }

  ledger = AllocationLedger{};
  ledger.last = bench::AllocationCount();
  const uint64_t before = ledger.last;
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame();
    ++frames;
  }
  const uint64_t allocations = bench::AllocationCount() - before;
  if (!manager->IsPlaying()) state.SkipWithError("the race ended inside the measurement");
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  for (int s = 0; s < kSegments; ++s) {
    if (ledger.counts[s] > 0) {
      state.counters[kSegmentNames[s]] =
          benchmark::Counter(static_cast<double>(ledger.counts[s]) / static_cast<double>(frames));
    }
  }
}
// 600 frames are ten seconds of the nineteen-second race.
BENCHMARK(BM_GameSceneRaceFrame)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
