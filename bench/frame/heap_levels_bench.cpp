// Heap growth of a drawn bot run: the levels bot plays 40 levels of the game
// (seed 5, 540x960) in an offscreen software GL context, one frame in four
// drawn (as the browser page's bot run draws one step per animation frame).
// The C++ heap in use is read when each level is reported; the caches fill
// during the first levels, after that the heap must stay flat.
// heap_growth_5_to_20 = bytes after level 20 minus bytes after level 5.
// heap_growth_12_to_20: from the first repeat of the last layout on, where every cache is warm.
// SWELL_HEAP_LEVELS=N plays N levels and prints each level's figure;
// SWELL_HEAP_DRAW_EVERY=K draws one frame in K (0: none, for the undrawn figure).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bots/levels_bot.h"
#include "game/game_session.h"
#include "offscreen_gl.h"
#include "platform/core/engine.h"
#include "platform/frame/frame_gate.h"
#include "platform/frame/frame_renderer.h"

namespace swell {
namespace bench {
int64_t LiveBytes();
}
namespace {

// jemalloc's count of the bytes it handed out (C allocations too); -1 without jemalloc.
int64_t JemallocAllocated() {
  using Mallctl = int (*)(const char*, void*, size_t*, void*, size_t);
  static auto mallctl = reinterpret_cast<Mallctl>(dlsym(RTLD_DEFAULT, "mallctl"));
  if (mallctl == nullptr) return -1;
  uint64_t epoch = 1;
  size_t size = sizeof epoch;
  mallctl("epoch", &epoch, &size, &epoch, size);
  size_t allocated = 0;
  size = sizeof allocated;
  if (mallctl("stats.allocated", &allocated, &size, nullptr, 0) != 0) return -1;
  return static_cast<int64_t>(allocated);
}

int DrawEvery() {
  const char* env = std::getenv("SWELL_HEAP_DRAW_EVERY");
  return env != nullptr ? std::atoi(env) : 4;
}

int Levels() {
  const char* env = std::getenv("SWELL_HEAP_LEVELS");
  const int levels = env != nullptr ? std::atoi(env) : 40;
  return levels < 20 ? 20 : levels;
}

void BM_DrawnLevelsHeapGrowth(benchmark::State& state) {
  bench::OffscreenGl gl;
  if (gl.renderer == nullptr) {
    state.SkipWithError(("no GL context: " + gl.error).c_str());
    return;
  }
  const bool verbose = std::getenv("SWELL_HEAP_LEVELS") != nullptr;
  const int levels = Levels();
  const int drawEvery = DrawEvery();
  for (auto _ : state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("swell_heap_levels_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<int64_t> live, allocated;
    {
      SessionOptions options;
      options.dataDir = dir.string();
      GameSession session(options);
      if (!session.Begin()) {
        state.SkipWithError("the session does not begin");
        return;
      }
      Engine& engine = session.OpenEngine(EngineConfig{SWELL_ASSETS_DIR, 5, 1.0f / 60.0f, true});
      auto& gate = engine.AddSystem(
          std::make_unique<FrameGate>(std::make_unique<FrameRenderer>(*gl.renderer, dir.string())));
      engine.SetScreenSize({540, 960});
      if (!session.Start()) {
        state.SkipWithError("the session does not start");
        return;
      }
      std::unique_ptr<LevelsBot> bot = InstallLevelsBot(engine, levels);
      for (int64_t frame = 0; !bot->Finished() && frame < int64_t{levels} * 60 * 300; ++frame) {
        gate.SetDrawing(drawEvery > 0 && frame % drawEvery == 0);
        const int played = bot->Played();
        engine.Frame();
        if (bot->Played() != played) {
          live.push_back(bench::LiveBytes());
          allocated.push_back(JemallocAllocated());
          if (verbose)
            std::fprintf(stderr, "level %d: live %lld B, jemalloc %lld B\n", bot->Played(),
                         static_cast<long long>(live.back()),
                         static_cast<long long>(allocated.back()));
        }
      }
      session.End();
    }
    std::filesystem::remove_all(dir);
    if (static_cast<int>(live.size()) < levels) {
      state.SkipWithError("the bot did not play every level");
      return;
    }
    state.counters["heap_growth_5_to_20"] = static_cast<double>(live[19] - live[4]);
    state.counters["heap_growth_12_to_20"] = static_cast<double>(live[19] - live[11]);
    state.counters["heap_growth_20_to_last"] = static_cast<double>(live.back() - live[19]);
    if (allocated[0] >= 0)
      state.counters["jemalloc_growth_5_to_20"] = static_cast<double>(allocated[19] - allocated[4]);
    state.counters["heap_at_20"] = static_cast<double>(live[19]);
  }
}
BENCHMARK(BM_DrawnLevelsHeapGrowth)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
