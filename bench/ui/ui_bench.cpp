// A shop-like screen: a scroll view whose content grid holds 200 buttons
// (image, button, label), on a 1080 x 1920 canvas. Costs of the UI system's
// frame (layout check, pointer routing, scroll step), of a full relayout, of
// a press and release, and of building the draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/text/text_measure.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace swell {
namespace {

constexpr int kWidgets = 200;

std::string ScreenJson() {
  std::string buttons;
  for (int i = 0; i < kWidgets; ++i) {
    if (i > 0) buttons += ",";
    buttons += R"({"name": "b)" + std::to_string(i) + R"(", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "Skin )" +
               std::to_string(i) + R"(", "fontSize": 24, "raycastTarget": false}}]}]})";
  }
  return R"({"objects": [
    {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [{"name": "view", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [1000, 1600]}},
        {"type": "Image"}, {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "content"}, "horizontal": false}}],
       "children": [{"name": "content", "id": "content", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0.5, 1], "sizeDelta": [0, 0]}},
          {"type": "GridLayoutGroup", "fields": {"cellSize": [230, 230], "spacing": [20, 20],
            "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10},
            "constraint": "FixedColumnCount", "constraintCount": 4}},
          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
         "children": [)" +
         buttons + "]}]}]}]}";
}

struct Screen {
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;

  Screen() {
    engine = std::make_unique<Engine>(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
    RegisterUiTypes();
    ui = &InstallUi(*engine, nullptr, std::make_unique<TextMeasure>(FontFiles{}));
    engine->SetScreenSize({1080, 1920});
    Scene* scene = engine->scenes().LoadSceneFromText("Bench", ScreenJson());
    for (const auto& o : scene->objects()) {
      if (auto* s = o->GetComponent<ScrollRect>()) scroll = s;
      if (auto* g = o->GetComponent<GridLayoutGroup>()) grid = g;
    }
    engine->Frame();
  }
  // The UI system's share of a frame: its Input and Render phases and the
  // scroll view's step.
  void UiFrame() {
    ui->OnPhase(FramePhase::Input);
    scroll->UpdateScroll(1.0f / 60.0f);
    ui->OnPhase(FramePhase::Render);
  }
};

// A finger dragging the list: one pointer step per frame.
void BM_UiFrameWhileDragging(benchmark::State& state) {
  Screen screen;
  float y = 900;
  screen.ui->PointerDown({540, y});
  for (auto _ : state) {
    y += 3;
    if (y > 1500) y = 900;
    screen.ui->PointerMove({540, y});
    screen.UiFrame();
  }
  state.counters["widgets"] = kWidgets;
}
BENCHMARK(BM_UiFrameWhileDragging);

// Nothing touched: the layout check and the scroll step only.
void BM_UiFrameIdle(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) screen.UiFrame();
}
BENCHMARK(BM_UiFrameIdle);

// The grid's settings change every frame: all 200 cells are placed again.
void BM_UiFrameFullRelayout(benchmark::State& state) {
  Screen screen;
  float spacing = 20;
  for (auto _ : state) {
    spacing = spacing == 20 ? 21 : 20;
    screen.grid->SetSpacing({spacing, spacing});
    screen.UiFrame();
  }
}
BENCHMARK(BM_UiFrameFullRelayout);

// A tap on a button: two raycasts through the 200 widgets and the click.
void BM_UiTap(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.ui->PointerDown({300, 1500});
    screen.ui->PointerUp({300, 1500});
  }
}
BENCHMARK(BM_UiTap);

void BM_UiDrawList(benchmark::State& state) {
  Screen screen;
  std::vector<UiQuad> quads;
  for (auto _ : state) {
    screen.ui->BuildDrawList(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_UiDrawList);

// The whole engine frame with the screen loaded and a drag going on.
void BM_EngineFrameWithUi(benchmark::State& state) {
  Screen screen;
  float y = 900;
  screen.ui->PointerDown({540, y});
  for (auto _ : state) {
    y += 3;
    if (y > 1500) y = 900;
    screen.ui->PointerMove({540, y});
    screen.engine->Frame();
  }
}
BENCHMARK(BM_EngineFrameWithUi);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
