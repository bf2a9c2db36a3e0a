// Cash icons in flight: the game's money display (templates/ui/MoneyView) on
// a 540 x 960 canvas, kept at 100 icons flying in from across the screen,
// each landing adding 1 to the balance so the label counts all the time.
//   BM_CashIconsInFlight       headless engine frames; heap allocations per
//                              frame once the pool has warmed up
//   BM_UiPassCashIcons/0|100   the windowed frame (software GL offscreen,
//                              the game's frame renderer) without and with them
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "economy/cash/cash_manager.h"
#include "economy/money/money_manager.h"
#include "game/game_types.h"
#include "measured_frames.h"
#include "offscreen_gl.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/frame/frame_renderer.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace swell {
namespace {

constexpr int kIcons = 100;

constexpr const char* kMoneyScreen = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 4, -12], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"referenceResolution": [540, 960]}}],
   "children": [{"name": "Money", "template": "templates/ui/MoneyView"}]}]})";

// Keeps `target` icons flying: each frame sends as many as have landed.
class Flights {
 public:
  Flights(Engine& engine, int target) : target_(target) {
    engine.scenes().LoadSceneFromText("Money", kMoneyScreen);
    manager_ = CashManager::Instance();
  }
  bool ok() const { return manager_ != nullptr && manager_->moneyViewAnchor; }
  int InFlight() const {
    const Transform& anchor = *manager_->moneyViewAnchor;
    int n = 0;
    for (int i = 0; i < anchor.childCount(); ++i) {
      const GameObject& child = anchor.GetChild(i)->gameObject();
      n += child.activeSelf() && child.GetComponent<PoolableBehaviour>() != nullptr;
    }
    return n;
  }
  void TopUp() {
    for (int n = InFlight(); n < target_; ++n) {
      next_ = (next_ + 37) % 500;
      manager_->GetCash2D(1, {20.0f + static_cast<float>(next_), 60.0f + next_ % 7 * 40.0f});
    }
  }

 private:
  int target_;
  int next_ = 0;
  CashManager* manager_ = nullptr;
};

void BM_CashIconsInFlight(benchmark::State& state) {
  RegisterGameTypes();
  ScopedStore store;
  MoneyManager::ResetProcessState();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  InstallTweens(engine);
  InstallUi(engine, nullptr);
  Flights flights(engine, kIcons);
  if (!flights.ok()) {
    state.SkipWithError("the money display does not load");
    return;
  }
  for (int i = 0; i < 120; ++i) {  // the pool, the tween records and the lists grow once
    flights.TopUp();
    engine.Frame();
  }
  bench::RunMeasuredFrames(state, [&] {
    flights.TopUp();
    engine.Frame();
  });
  state.counters["in_flight"] = flights.InFlight();
  state.counters["pool_copies"] =
      static_cast<double>(flights.InFlight()) + CashManager::Instance()->pool().GetPoolCount();
}
BENCHMARK(BM_CashIconsInFlight)->Unit(benchmark::kMicrosecond);

void BM_UiPassCashIcons(benchmark::State& state) {
  bench::OffscreenGl gl;
  if (gl.renderer == nullptr) {
    state.SkipWithError(("no GL context: " + gl.error).c_str());
    return;
  }
  Renderer* renderer = gl.renderer.get();
  RegisterGameTypes();
  ScopedStore store;
  MoneyManager::ResetProcessState();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR});
  InputService& input = InstallInput(engine);
  InstallTweens(engine);
  InstallUi(engine, &input.input());
  engine.AddSystem(std::make_unique<FrameRenderer>(*renderer, "/tmp"));
  Flights flights(engine, static_cast<int>(state.range(0)));
  if (!flights.ok()) {
    state.SkipWithError("the money display does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) {  // text rasterised and uploaded once, the pool warm
    flights.TopUp();
    engine.Frame();
  }
  for (auto _ : state) {
    flights.TopUp();
    engine.Frame();
    renderer->Finish();
  }
  state.counters["in_flight"] = flights.InFlight();
}
BENCHMARK(BM_UiPassCashIcons)->Arg(0)->Arg(kIcons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
