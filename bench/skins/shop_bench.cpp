// The skin shop over the race scene: opening it (headless, and in software GL
// with its first rendered frame, icons and labels uploaded), a frame of the
// open shop in software GL, and the allocations of paging (drag, release,
// snap) per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/frame/frame_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/window.h"
#include "platform/store/current_store.h"
#include "platform/ui/ui_system.h"
#include "skins/shop/page_scroller.h"
#include "skins/shop/skin_manager.h"

namespace swell {
namespace {

struct Gl {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

Gl OpenGl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  options.vsync = false;
  Gl gl;
  gl.window = Window::Create(options, &error);
  gl.renderer = gl.window ? Renderer::Create(*gl.window, &error) : nullptr;
  if (gl.renderer == nullptr) state.SkipWithError(("no GL context: " + error).c_str());
  return gl;
}

// The game's engine with the race scene at its title; with a renderer when given one.
std::unique_ptr<Engine> RaceAtTitle(Renderer* renderer) {
  RegisterGameTypes();
  auto engine = std::make_unique<Engine>(EngineConfig{SWELL_ASSETS_DIR});
  SystemOptions options;
  options.headless = renderer == nullptr;
  InstallSystems(*engine, options);
  if (renderer != nullptr) engine->AddSystem(std::make_unique<FrameRenderer>(*renderer, "/tmp"));
  engine->SetScreenSize({540, 960});
  engine->scenes().LoadSceneNow("Game");
  engine->RunFrames(3);
  return engine;
}

void CloseShop(Engine& engine) {
  engine.scenes().UnloadSceneAsync("Shop");
  engine.RunFrames(2);
}

// Loading the shop scene and its first frame, which builds the buttons, the
// pages and the dots and puts the stored selection on the stand.
void BM_OpenShopHeadless(benchmark::State& state) {
  ScopedStore store;
  auto engine = RaceAtTitle(nullptr);
  for (auto _ : state) {
    engine->scenes().LoadSceneNow("Shop", LoadSceneMode::Additive);
    engine->Frame();
    state.PauseTiming();
    CloseShop(*engine);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShopHeadless)->Unit(benchmark::kMillisecond);

// The same in software GL, from a fresh frame renderer each time: the first
// frame reads the eleven icon pictures and rasterises and uploads every label.
void BM_OpenShopFirstFrameSoftwareGl(benchmark::State& state) {
  Gl gl = OpenGl(state);
  if (gl.renderer == nullptr) return;
  ScopedStore store;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = RaceAtTitle(gl.renderer.get());
    gl.renderer->Finish();
    state.ResumeTiming();
    engine->scenes().LoadSceneNow("Shop", LoadSceneMode::Additive);
    engine->Frame();
    gl.renderer->Finish();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShopFirstFrameSoftwareGl)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the open shop: the race scene behind, the stand turning, the grid.
void BM_ShopFrameSoftwareGl(benchmark::State& state) {
  Gl gl = OpenGl(state);
  if (gl.renderer == nullptr) return;
  ScopedStore store;
  auto engine = RaceAtTitle(gl.renderer.get());
  engine->scenes().LoadSceneNow("Shop", LoadSceneMode::Additive);
  engine->RunFrames(5);
  for (auto _ : state) {
    engine->Frame();
    gl.renderer->Finish();
  }
}
BENCHMARK(BM_ShopFrameSoftwareGl)->Unit(benchmark::kMillisecond);

// The same frame without the shop (the title screen of the race scene), for the ratio.
void BM_TitleFrameSoftwareGl(benchmark::State& state) {
  Gl gl = OpenGl(state);
  if (gl.renderer == nullptr) return;
  ScopedStore store;
  auto engine = RaceAtTitle(gl.renderer.get());
  engine->RunFrames(5);
  for (auto _ : state) {
    engine->Frame();
    gl.renderer->Finish();
  }
}
BENCHMARK(BM_TitleFrameSoftwareGl)->Unit(benchmark::kMillisecond);

// Paging: a drag across the grid, its release (a flick) and the snap, frame
// by frame, counting heap allocations per frame once the first page turn has
// warmed everything up.
void BM_ShopPagingAllocations(benchmark::State& state) {
  ScopedStore store;
  auto engine = RaceAtTitle(nullptr);
  engine->scenes().LoadSceneNow("Shop", LoadSceneMode::Additive);
  engine->RunFrames(3);
  UiSystem* ui = FindSystem<UiSystem>();
  // The grid's middle, in screen pixels (the shop's reference size is the screen's).
  const float y = 960 - (960 - 540) - 20 - 165;
  uint64_t releaseAllocations = 0;
  auto turn = [&](float from, float to) {
    ui->PointerDown({from, y});
    engine->Frame();
    for (int i = 1; i <= 12; ++i) {
      ui->PointerMove({from + (to - from) * i / 12.0f, y});
      engine->Frame();
    }
    const uint64_t before = bench::AllocationCount();
    ui->PointerUp({to, y});
    engine->Frame();
    releaseAllocations += bench::AllocationCount() - before;
    for (int i = 0; i < 20; ++i) engine->Frame();
  };
  turn(400, 150);
  turn(150, 400);
  releaseAllocations = 0;
  uint64_t frames = 0;
  uint64_t allocations = 0;
  uint64_t releases = 0;
  int pageAfterFirstTurn = 0;
  const PageScroller* scroller = nullptr;
  for (const auto& o : engine->scenes().GetSceneByName("Shop")->objects()) {
    if (const auto* s = o->GetComponent<PageScroller>()) scroller = s;
  }
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    turn(400, 150);
    pageAfterFirstTurn = scroller->PrevPageIndex();
    turn(150, 400);
    allocations += bench::AllocationCount() - before;
    frames += 2 * 33;
    releases += 2;
  }
  // Drag and snap frames; the release frame starts the snap tween and is counted apart.
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(allocations - releaseAllocations) / static_cast<double>(frames));
  state.counters["allocations_per_release"] =
      benchmark::Counter(static_cast<double>(releaseAllocations) / static_cast<double>(releases));
  state.counters["page_after_left_drag"] = pageAfterFirstTurn;
}
BENCHMARK(BM_ShopPagingAllocations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
