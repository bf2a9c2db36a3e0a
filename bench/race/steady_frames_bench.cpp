// Heap allocations of steady race frames: 10,000 frames of the "Game" scene's
// race, headless at 60 Hz, the autoplay bot steering. A race lasts about
// twenty seconds, so another race starts in a fresh world each time one ends; the frames of a
// race's first second and the frames outside the race (tap to play, countdown, result) are not
// steady and are not counted. Any steady frame that allocates fails the run (exit status 1), naming
// the frame; allocs_per_frame and the worst frame are reported either way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

constexpr int kSteadyFrames = 10000;
constexpr int kWarmUpFrames = 60;  // a race's first second settles its pools and pairs

bool g_steadyFrameAllocated = false;
// SWELL_ALLOC_TRAP=1 under a debugger stops at the first steady-frame allocation.
const bool g_trap = std::getenv("SWELL_ALLOC_TRAP") != nullptr;

void BM_SteadyRaceFramesAllocateNothing(benchmark::State& state) {
  RegisterGameTypes();
  ScopedStore store;
  for (auto _ : state) {
    int steady = 0;
    int races = 0;
    uint64_t allocations = 0;
    uint64_t worst = 0;
    int firstAllocating = -1;
    while (steady < kSteadyFrames) {
      // Each race in a world of its own, as a bot farm runs them.
      Engine engine(EngineConfig{SWELL_ASSETS_DIR, static_cast<uint64_t>(races + 1), 1.0f / 60.0f});
      SystemOptions options;
      options.headless = true;
      InstallSystems(engine, options);
      if (engine.scenes().LoadSceneNow("Game") == nullptr) {
        state.SkipWithError("the Game scene does not load");
        return;
      }
      ++races;
      AutoplayBot bot;
      InstallInput(engine).SetBot([&bot](InputSystem& input) { bot.Drive(input); });
      GameStateManager* manager = GameStateManager::Instance();
      for (int i = 0; i < 60 * 10 && !manager->IsPlaying(); ++i) engine.Frame();
      if (!manager->IsPlaying()) {
        state.SkipWithError("the race did not start");
        return;
      }
      for (int i = 0; i < kWarmUpFrames && manager->IsPlaying(); ++i) engine.Frame();
      while (steady < kSteadyFrames) {
        const uint64_t before = bench::AllocationCount();
        bench::TrapAllocations(g_trap);
        engine.Frame();
        bench::TrapAllocations(false);
        // The frame that ends the race (goal, result screen) is not steady.
        if (!manager->IsPlaying()) break;
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        if (made > worst) worst = made;
        if (made > 0 && firstAllocating < 0) firstAllocating = steady;
        ++steady;
      }
    }
    state.counters["races"] = races;
    state.counters["steady_frames"] = steady;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(steady);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    if (allocations > 0) {
      g_steadyFrameAllocated = true;
      char message[160];
      std::snprintf(message, sizeof message,
                    "%llu heap allocations in %d steady frames (first in steady frame %d)",
                    static_cast<unsigned long long>(allocations), steady, firstAllocating);
      state.SkipWithError(message);
    }
  }
}
BENCHMARK(BM_SteadyRaceFramesAllocateNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swell

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return swell::g_steadyFrameAllocated ? 1 : 0;
}
