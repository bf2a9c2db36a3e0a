// The race with many computer runners, each on its own copy of the last
// layout (the longest), headless at 60 Hz: one steady frame with 2, 10, 50
// and 100 of them, and the heap allocations per frame (the lane chooser's
// tables are made once; what remains is Bullet's own arrays growing to a new
// high of contacts or pairs). Then the build of each of the twelve
// layouts: the Game scene loaded and its first frame, where the level loader
// lays the courses and the runners.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "bots/autoplay.h"
#include "flow/level/level_info.h"
#include "flow/level/level_loader.h"
#include "flow/state/game_state_manager.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "measured_frames.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "race/runner/cpu_player.h"

namespace swell {
namespace {

constexpr int kLastLayout = 11;
constexpr const char* kLastLayoutPath = "templates/levels/Level12";

std::unique_ptr<Engine> MakeEngine() {
  RegisterGameTypes();
  auto engine = std::make_unique<Engine>(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  SystemOptions options;
  options.headless = true;
  InstallSystems(*engine, options);
  return engine;
}

void BM_RaceFrameWithCpuRunners(benchmark::State& state) {
  const int runners = static_cast<int>(state.range(0));
  ScopedStore store;
  std::unique_ptr<Engine> engine = MakeEngine();
  GameObject* layout = engine->assets().LoadTemplate(kLastLayoutPath);
  if (layout == nullptr || layout->GetComponent<LevelInfo>() == nullptr) {
    state.SkipWithError("the last layout does not load");
    return;
  }
  layout->GetComponent<LevelInfo>()->addCourceNumber = runners;
  if (engine->scenes().LoadSceneNow("Game") == nullptr) {
    state.SkipWithError("the Game scene does not load");
    return;
  }
  FindObjectOfType<LevelLoader>()->SetDebugLevel(kLastLayout);
  AutoplayBot bot;
  InstallInput(*engine).SetBot([&bot](InputSystem& input) { bot.Drive(input); });
  GameStateManager* manager = GameStateManager::Instance();
  for (int i = 0; i < 60 * 5 && !manager->IsPlaying(); ++i) engine->Frame();
  engine->RunFor(1.0);
  if (!manager->IsPlaying() || FindObjectsOfType<CPUPlayer>().size() != size_t(runners)) {
    state.SkipWithError("the race did not start with every runner");
    return;
  }
  bench::RunMeasuredFrames(state, [&] { engine->Frame(); });
  if (!manager->IsPlaying()) state.SkipWithError("the race ended inside the measurement");
  state.counters["runners"] = runners;
}
// 600 frames are ten seconds of the thirty-three-second race.
BENCHMARK(BM_RaceFrameWithCpuRunners)
    ->Arg(2)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_LevelBuild(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  ScopedStore store;
  std::unique_ptr<Engine> engine = MakeEngine();
  for (auto _ : state) {
    if (engine->scenes().LoadSceneNow("Game") == nullptr) {
      state.SkipWithError("the Game scene does not load");
      return;
    }
    FindObjectOfType<LevelLoader>()->SetDebugLevel(index);
    engine->Frame();
  }
  if (FindObjectOfType<LevelLoader>()->BuiltLayout() != index) {
    state.SkipWithError("the layout was not built");
  }
}
BENCHMARK(BM_LevelBuild)->DenseRange(0, kLastLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
